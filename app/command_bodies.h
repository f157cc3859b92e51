// What each row of the command table runs (app/commands.cpp), grouped by file: set-up (commands_setup.cpp),
// play between and across frames (commands_play.cpp) and the expects (commands_expect.cpp).
#pragma once

#include <string>

namespace app {

struct Args;
struct ScenarioLine;
class ScenarioRun;

namespace run {
// set-up
void start(ScenarioRun&, const Args&);
void seed(ScenarioRun&, const Args&);
void platform(ScenarioRun&, const Args&);
void fps(ScenarioRun&, const Args&);
void streaming(ScenarioRun&, const Args&);
void resources(ScenarioRun&, const Args&);
void hostAbsent(ScenarioRun&, const Args&);
void hostField(ScenarioRun&, const Args&);
void hostThrow(ScenarioRun&, const Args&);
void hostReward(ScenarioRun&, const Args&);
void hostCards(ScenarioRun&, const Args&);
void hostVideo(ScenarioRun&, const Args&);
void random(ScenarioRun&, const Args&);
void prefsClear(ScenarioRun&, const Args&);
void prefsSet(ScenarioRun&, const Args&);
// play
void frames(ScenarioRun&, const Args&);
void wait(ScenarioRun&, const Args&);
void step(ScenarioRun&, const Args&);
void click(ScenarioRun&, const Args&);
void keyBack(ScenarioRun&, const Args&);
void pointer(ScenarioRun&, const Args&);  // pointer down|move|up X Y, pointer wheel X Y N
void appPause(ScenarioRun&, const Args&);
void appResume(ScenarioRun&, const Args&);
void send(ScenarioRun&, const Args&);
void call(ScenarioRun&, const Args&);
void set(ScenarioRun&, const Args&);
void let(ScenarioRun&, const Args&);
void screenshot(ScenarioRun&, const Args&);
void print(ScenarioRun&, const Args&);
// expects
// expect log|log-contains|no-log|host|no-host|sound|no-sound|speak|no-speak
void expectTrace(ScenarioRun&, const Args&);
void expectValue(ScenarioRun&, const Args&);  // expect ADDR OP VALUE
}  // namespace run

}  // namespace app

// A speaker button that reads aloud what a child must read: the labels in `texts` as they stand at the tap
// (those on screen, in order), then the `options`, each with its letter ("A，女娲。B，织女。"); a `prompt`
// ("找一找") goes first, but only when there is something else to read. What it reads
// is cut when that text changes (a new question), when its node goes (a scene change) or hides, when the
// game stands still (the duels' pause, a video), and when the sound is switched off; with the sound off it
// reads nothing. With `autoRead` and the menu's 自动朗读 switch on, each new text is read once as it
// appears, after the answer sound of the scene has finished. Where the platform cannot speak Mandarin the
// button is not drawn and takes no tap.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/serial/fields.h"
#include "engine/ui/graphics.h"

namespace game {

class ReadAloud : public engine::Component {
    MQ_COMPONENT(ReadAloud)

public:
    engine::Ref<engine::ui::Text> prompt;
    std::vector<engine::Ref<engine::ui::Text>> texts;
    std::vector<engine::Ref<engine::ui::Text>> options;
    bool autoRead = false;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void fields(engine::serial::Fields& f) override;
    std::string validate() const override;

    // The tap, wired in code on creation.
    void Read();
    // What a tap now would read, before the speech engine's own checks.
    std::string Spoken() const;
    // Its reading has started and nothing has cut it yet.
    bool reading() const;

private:
    void stop();

    unsigned reading_ = 0;
    std::string last_;  // the text as the last frame showed it
    bool lastSeen_ = false;
    bool pending_ = false;    // a new text waits for its automatic reading
    bool wasRunning_ = true;  // the game's clock ran in the last frame
};

}  // namespace game

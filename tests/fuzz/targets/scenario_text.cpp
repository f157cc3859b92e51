// The scenario parser: the input is a scenario file. It is refused with one line naming the file and the
// line, or read into lines that each fit their command's row.
#include "app/commands.h"
#include "app/scenario.h"
#include "app/trace.h"
#include "tests/fuzz/fuzz.h"

MYTHQUIZ_FUZZ_TARGET(scenario_text) {
    app::Scenario scenario;
    std::string error;
    if (!app::parseScenarioText(fuzz::text(data, size), "fuzz.scn", scenario, error)) {
        FUZZ_CHECK(error.rfind("fuzz.scn:", 0) == 0 && error.find('\n') == std::string::npos);
        return 0;
    }
    for (const app::ScenarioLine& line : scenario.lines) {
        std::string why;
        const app::Command* command = app::commandFor(line, why);
        FUZZ_CHECK(command != nullptr);
        FUZZ_CHECK(app::checkLine(*command, line).empty());
    }
    app::traceLookouts(scenario);
    return 0;
}

// A grown-up's gate before anything that sends the child out of the game (another app, a store, a web page):
// a card over the dimmed menu asks for a sum of two numbers from 6 to 19, read as digits ("请家长回答：13 + 8 ="
// beside a plate that shows "?" until digits are typed), with a keypad of large digits. A six-year-old does not answer
// it at once; a parent does. Right: the card closes and what waited behind it runs, in that same call. Wrong: the card
// says so kindly and asks a new sum; the third wrong answer closes it and nothing runs. The close button (which the
// back key presses while the card is up) closes it and nothing runs. The sums come from the seeded random source, so a
// seeded run asks the same.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/callback_list.h"
#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/serial/fields.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphics.h"

namespace game {

class ParentGate : public engine::Component {
    MQ_COMPONENT(ParentGate)

public:
    static constexpr int kLowest = 6;
    static constexpr int kHighest = 19;
    static constexpr int kTries = 3;
    // The longest sum, 19 + 19, has two digits.
    static constexpr size_t kMostDigits = 2;
    static constexpr const char* kAsk = "请家长回答：";
    static constexpr const char* kTryAgain = "不对哦，换一道题再试试";

    engine::Ref<engine::Node> card;
    engine::Ref<engine::ui::Text> question;
    engine::Ref<engine::ui::Text> entry;
    engine::Ref<engine::ui::Text> hint;
    // The keys 0 to 9, by digit.
    std::vector<engine::Ref<engine::ui::Button>> digitKeys;
    engine::Ref<engine::ui::Button> deleteKey;
    engine::Ref<engine::ui::Button> okKey;
    engine::Ref<engine::ui::Button> closeButton;

    void Awake() override;
    void fields(engine::serial::Fields& f) override;
    std::string validate() const override;

    // Opens the card with `behind` waiting for a right answer; a gate already open keeps its sum and takes
    // the new action.
    void Open(engine::Callback behind);
    // Opens the card with nothing waiting (for scenarios and the debug panel).
    void Open();
    // Judges `text` against the sum; nothing happens while the card is closed.
    void Answer(const std::string& text);
    // Closes the card; what waited does not run. Wired to the close button.
    void Close();

    bool isOpen() const { return open_; }

private:
    void ask();
    void type(int digit);
    void erase();
    void showEntry();

    std::string answer;
    std::string typed;
    int wrongAnswers = 0;
    int left_ = 0, right_ = 0;
    bool open_ = false;
    engine::Callback behind_;
};

}  // namespace game

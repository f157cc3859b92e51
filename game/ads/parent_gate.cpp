/*
 * Runs an arithmetic gate in front of a stored callback. Opening stores the callback and draws a
 * sum; the keypad builds a string of digits, and the OK key hands that string to the judge. A
 * match closes the card and then runs the callback, while a miss draws a new sum or, at the limit,
 * closes the card. The open flag guards typing and judging, so both do nothing until the gate has
 * been opened.
 */
#include "game/ads/parent_gate.h"

#include "engine/random/random.h"
#include "engine/ui/ref_writes.h"

namespace game {

using engine::ui::setActive;
using engine::ui::setText;

void ParentGate::Awake() {
    for (size_t d = 0; d < digitKeys.size(); ++d)
        if (auto* key = digitKeys[d].get()) {
            // The position in the list is the digit typed, so the key at index 7 types 7; each
            // listener captures its own copy.
            const int digit = static_cast<int>(d);
            key->onClick.addListener(engine::Callback::owned(this, [this, digit] { type(digit); }));
        }
    if (auto* del = deleteKey.get()) del->onClick.addListener(engine::Callback::owned(this, [this] { erase(); }));
    if (auto* ok = okKey.get()) ok->onClick.addListener(engine::Callback::owned(this, [this] { Answer(typed); }));
    if (auto* close = closeButton.get()) close->onClick.addListener(engine::Callback::method(this, &ParentGate::Close));
}

void ParentGate::Open(engine::Callback behind) {
    // Stored before the open check, so a second request replaces the waiting action without
    // resetting the sum or the count of wrong answers.
    behind_ = std::move(behind);
    if (open_) return;
    open_ = true;
    wrongAnswers = 0;
    setText(hint, "");
    ask();
    setActive(card, true);
}

void ParentGate::Open() { Open(engine::Callback()); }

void ParentGate::Answer(const std::string& text) {
    if (!open_) return;
    // The OK key passes `typed` itself by reference, and both Close and ask clear it, so the
    // comparison has to come first. Pressing OK with nothing typed counts as a wrong answer.
    if (text == answer) {
        // Close empties behind_, hence the copy. Running it after Close also lets the action open
        // the gate again without being closed straight afterwards.
        const engine::Callback behind = behind_;
        Close();
        behind();
        return;
    }
    if (++wrongAnswers >= kTries) {
        Close();
        return;
    }
    setText(hint, kTryAgain);
    ask();
}

void ParentGate::Close() {
    open_ = false;
    behind_ = engine::Callback();
    typed.clear();
    setActive(card, false);
}

void ParentGate::ask() {
    // A new sum after a wrong answer is another sum: the same one again would look as if nothing happened.
    int a = left_, b = right_;
    // Only the ordered pair is compared: 8 + 13 may follow 13 + 8, though both make 21. The cap of
    // 16 draws ends the loop even if the pair keeps repeating.
    for (int draw = 0; draw < 16 && a == left_ && b == right_; ++draw) {
        a = engine::Random::Range(kLowest, kHighest + 1);
        b = engine::Random::Range(kLowest, kHighest + 1);
    }
    left_ = a;
    right_ = b;
    answer = std::to_string(a + b);
    // The "?" stands on the plate beside the sum, where the typed digits come.
    setText(question, std::string(kAsk) + std::to_string(a) + " + " + std::to_string(b) + " =");
    typed.clear();
    showEntry();
}

void ParentGate::type(int digit) {
    if (!open_ || typed.size() >= kMostDigits) return;
    typed += static_cast<char>('0' + digit);
    showEntry();
}

// Needs no open check: Close has emptied the digits, so on a closed card this only rewrites the
// "?".
void ParentGate::erase() {
    if (!typed.empty()) typed.pop_back();
    showEntry();
}

void ParentGate::showEntry() { setText(entry, typed.empty() ? std::string("?") : typed); }

std::string ParentGate::validate() const {
    return digitKeys.size() == 10 ? std::string() : "digitKeys: needs the ten keys 0 to 9, by digit";
}

void ParentGate::fields(engine::serial::Fields& f) {
    using engine::serial::makeRef;
    using engine::serial::readOnly;
    f.field("card", card, {.tooltip = "the card with its dimmed backdrop, hidden until asked", .required = true});
    f.field("question", question, {.tooltip = "请家长回答：a + b = ?", .required = true});
    f.field("entry", entry, {.tooltip = "the digits typed so far", .required = true});
    f.field("hint", hint, {.tooltip = "says so, kindly, after a wrong answer", .required = true});
    f.field("digitKeys", digitKeys, {.tooltip = "the keys 0 to 9, by digit", .required = true});
    f.field("deleteKey", deleteKey, {.tooltip = "takes back the last digit", .required = true});
    f.field("okKey", okKey, {.tooltip = "answers with the digits typed", .required = true});
    f.field("closeButton", closeButton,
            {.tooltip = "closes the card, nothing runs; give it a BackKey", .required = true});
    // Run-time state, shown and read by scenarios (answer is the expected text), never preset by a scene.
    f.property("answer", readOnly(makeRef(answer)));
    f.property("typed", readOnly(makeRef(typed)));
    f.property("wrongAnswers", readOnly(makeRef(wrongAnswers)));
    f.property("open", readOnly(makeRef(open_)));
    // Open is overloaded, so the cast picks the version without arguments.
    f.method("Open", this, static_cast<void (ParentGate::*)()>(&ParentGate::Open));
    f.method("Answer", this, &ParentGate::Answer);
    f.wiredMethod("Close", this, &ParentGate::Close);
}

}  // namespace game

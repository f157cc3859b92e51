// The speaker buttons, built in code on a headless screen: hidden and deaf where the platform cannot speak,
// shown again once it can; what they read as labels come and go; the menu's sound switch cutting a reading.
#include <gtest/gtest.h>

#include <string>

#include "app/world.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphics.h"
#include "game/menu/read_aloud_button.h"
#include "game/menu/sound_button.h"
#include "game/presentation/read_aloud.h"
#include "game/presentation/sound_setting.h"
#include "platform/headless/headless_platform.h"

namespace {

// Builds a fresh headless world for each test, adds labels and speaker buttons to it as bare
// nodes, and judges a reading by what reached the platform. No scene is loaded: the tests fill in
// texts, options and prompt by hand, then run frames or call the component directly. Spoken()
// shows the sentence that would be read, while the screen's list of speech events shows what was
// started or stopped.
class ReadAloudWorld : public ::testing::Test {
protected:
    ReadAloudWorld() {
        std::string error;
        EXPECT_TRUE(app::setupWorld(engine, {}, error)) << error;
        engine.setPlatform(&screen);
    }
    engine::ui::Text* label(const std::string& name, const std::string& text) {
        auto* t = engine.createNode(name)->addComponent<engine::ui::Text>();
        t->text = text;
        return t;
    }
    // The image and the button go on first, so both are already on the node when ReadAloud joins
    // them.
    game::ReadAloud* speaker() {
        engine::Node* n = engine.createNode("Speaker");
        n->addComponent<engine::ui::Image>();
        n->addComponent<engine::ui::Button>();
        return n->addComponent<game::ReadAloud>();
    }
    void frame() { engine.tick(1.0 / 60); }

    // Declared before the engine, which keeps a pointer to it: members are destroyed in reverse
    // order, so the platform outlives the engine.
    platform::headless::HeadlessPlatform screen;
    engine::Engine engine;
};

TEST_F(ReadAloudWorld, WithoutASpeechEngineTheButtonHidesAndComesBackWithIt) {
    screen.setCanSpeak(false);
    game::ReadAloud* r = speaker();
    r->texts.push_back(label("Question", "鱼用鳃呼吸。"));
    auto* image = r->node().getComponent<engine::ui::Image>();
    frame();
    EXPECT_FALSE(image->enabled());
    // Called directly rather than by a tap, so the silence comes from Read() itself and not from
    // the hidden button.
    r->Read();
    EXPECT_TRUE(screen.speech().empty());
    screen.setCanSpeak(true);  // a browser that lists its voices late
    frame();
    EXPECT_TRUE(image->enabled());
    r->Read();
    ASSERT_EQ(screen.speech().size(), 1u);
    EXPECT_EQ(screen.speech()[0].text, "鱼用鳃呼吸。");
}

TEST_F(ReadAloudWorld, ReadsOnlyWhatIsOnScreenWithLettersForTheOptions) {
    game::ReadAloud* r = speaker();
    engine::ui::Text* prompt = label("Prompt", "找一找");
    engine::ui::Text* name = label("Name", "");
    r->prompt = prompt;
    r->texts.push_back(name);
    EXPECT_EQ(r->Spoken(), "") << "a prompt alone is nothing to read";
    name->text = "白泽";
    EXPECT_EQ(r->Spoken(), "找一找，白泽");
    // Disabling the component is enough to drop the label, although its node stays active and its
    // text is unchanged.
    name->setEnabled(false);
    EXPECT_EQ(r->Spoken(), "");

    game::ReadAloud* tug = speaker();
    tug->texts.push_back(label("Q", "1. 谁补天？"));
    const char* options[] = {"A. 女娲", "B. 织女", "C. 嫦娥。", ""};
    for (const char* o : options) tug->options.push_back(label("O", o));
    // Each option's "A. " becomes "A，" and a full stop closes it. The third already ends in one
    // and gets no second, and the empty fourth is left out.
    EXPECT_EQ(tug->Spoken(), "1. 谁补天？A，女娲。B，织女。C，嫦娥。");
    tug->options[1]->node().setActive(false);
    EXPECT_EQ(tug->Spoken(), "1. 谁补天？A，女娲。C，嫦娥。") << "a hidden option keeps the others' letters";
}

TEST_F(ReadAloudWorld, TheSoundSwitchTurnedOffCutsTheReadingAndKeepsItSilent) {
    game::ReadAloud* r = speaker();
    r->texts.push_back(label("Question", "雪是黑色的。"));
    engine::Node* sw = engine.createNode("Sound");
    sw->addComponent<engine::ui::Image>();
    sw->addComponent<engine::ui::Button>();
    auto* sound = sw->addComponent<game::SoundButton>();
    frame();
    r->Read();
    ASSERT_TRUE(r->reading());
    sound->Toggle();
    EXPECT_FALSE(game::SoundSetting::on(engine.store()));
    EXPECT_FALSE(r->reading());
    ASSERT_FALSE(screen.speech().empty());
    EXPECT_TRUE(screen.speech().back().stop);
    // Counted after the stop event, so even a reading that started and was cut at once would show.
    const size_t events = screen.speech().size();
    r->Read();
    EXPECT_EQ(screen.speech().size(), events) << "nothing read with the sound off";
}

}  // namespace

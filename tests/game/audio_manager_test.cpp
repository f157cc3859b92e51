// The answer sounds: one component per scene, reached through AudioManager::Instance, playing both clips
// through one source so that a new answer cuts the sound of the last one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/world.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/serial/fields.h"
#include "game/presentation/audio_manager.h"
#include "game/presentation/sound_setting.h"
#include "platform/headless/headless_platform.h"

namespace {

// The slash at the end matters: start and load join this directory, the scene name and ".json" as
// plain text, so "audio_manager" becomes .../quiz/audio_manager.json.
const std::string kScenes = MYTHQUIZ_TEST_DIR "/scenarios/quiz/";

// Bundles an engine with the headless platform that records what it plays. Instance is static and
// not part of this object, so a test reads it only while its own world is alive and after a
// manager has been made.
class SoundWorld {
public:
    // The setup result is checked with EXPECT because a fatal ASSERT returns from the function,
    // which GoogleTest does not allow in a constructor. A failed setup therefore reports its error
    // text and the test still runs on.
    SoundWorld() {
        std::string error;
        EXPECT_TRUE(app::setupWorld(engine, {}, error)) << error;
        engine.setPlatform(&screen);
    }
    // Loads the scene at once and runs one frame. The ASSERT leaves only this helper, so after a
    // failed load the calling test carries on and fails at its own checks.
    void start(const std::string& scene) {
        const int index = engine.scenes().addScene({scene, kScenes + scene + ".json"});
        ASSERT_TRUE(engine.scenes().loadNow(engine, index));
        engine.tick(1.0 / 60);
    }
    // Changes scene by name, as a running game would, unlike start, which loads by index on the
    // spot. Callers look at the result after the one tick run here.
    void load(const std::string& scene) {
        engine.scenes().addScene({scene, kScenes + scene + ".json"});
        engine.scenes().LoadScene(scene);
        engine.tick(1.0 / 60);
    }
    // Walks the node's components and keeps the living audio sources, so one that is already
    // destroyed but still listed is not counted. The pointers are borrowed from the node and must
    // not outlive it.
    std::vector<engine::AudioSource*> sourcesOn(const engine::Node& node) const {
        std::vector<engine::AudioSource*> out;
        for (auto& c : node.components())
            if (auto* s = dynamic_cast<engine::AudioSource*>(c.get()); s && s->alive()) out.push_back(s);
        return out;
    }

    // Declared before the engine, so it is built first and destroyed last: the engine is given a
    // pointer to it and must not be left holding a dead one.
    platform::headless::HeadlessPlatform screen;
    engine::Engine engine;
};

TEST(AudioManager, TakesTheRoleAndBringsItsOwnNonLoopingSource) {
    SoundWorld w;
    w.start("audio_manager");
    auto* manager = w.engine.findComponent<game::AudioManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(game::AudioManager::Instance.get(), manager);
    const auto sources = w.sourcesOn(manager->node());
    ASSERT_EQ(sources.size(), 1u);
    EXPECT_FALSE(sources[0]->loop);

    // The names are compared as one list, so the order counts as well as the set: adding, renaming
    // or moving a reflected field of the manager has to be matched here.
    engine::serial::Fields f = engine::serial::reflect(*manager);
    std::vector<std::string> order;
    for (auto& e : f.entries()) order.push_back(e.name);
    EXPECT_EQ(order, (std::vector<std::string>{"Instance", "rightAnswerClip", "wrongAnswerClip", "soundEffectSource"}));
    std::string error;
    EXPECT_FALSE(f.find("Instance")->ref.set(engine::serial::Json(nullptr), nullptr, error))
        << "Instance is read-only from outside";
    EXPECT_EQ(game::AudioManager::Instance.get(), manager);
}

TEST(AudioManager, ASecondCopyInTheSameSceneRemovesItsNodeAndTheFirstKeepsPlaying) {
    SoundWorld w;
    w.start("two_audio_managers");
    EXPECT_NE(w.engine.findNode("/FirstSounds"), nullptr);
    EXPECT_EQ(w.engine.findNode("/SecondSounds"), nullptr);
    EXPECT_EQ(w.engine.countComponents("AudioManager"), 1u);
    EXPECT_EQ(w.engine.countComponents("AudioSource"), 1u) << "the copy made no source of its own";
    // Fatal, because the lines below dereference Instance.
    ASSERT_TRUE(game::AudioManager::Instance);
    EXPECT_EQ(&game::AudioManager::Instance->node(), w.engine.findNode("/FirstSounds"));

    game::AudioManager::Instance->PlayRightAnswer();
    game::AudioManager::Instance->PlayWrongAnswer();
    ASSERT_EQ(w.screen.sounds().size(), 2u);
    EXPECT_EQ(w.screen.sounds()[0].clip, "right");
    EXPECT_EQ(w.screen.sounds()[1].clip, "wrong");
}

TEST(AudioManager, AWrongAnswerRightAfterARightOneCutsItOnTheSameVoice) {
    SoundWorld w;
    w.start("audio_manager");
    game::AudioManager::Instance->PlayRightAnswer();
    // A frame passes between the answers, so the second clip meets a sound that was started in an
    // earlier frame.
    w.engine.tick(1.0 / 60);
    game::AudioManager::Instance->PlayWrongAnswer();
    const auto& played = w.screen.sounds();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].clip, "right");
    EXPECT_EQ(played[1].clip, "wrong");
    // One voice for both: the platform cuts whatever that voice was playing when a new clip starts on it.
    EXPECT_EQ(played[0].voice, played[1].voice);
    EXPECT_FALSE(played[0].loop);
    EXPECT_FALSE(played[1].loop);
}

TEST(AudioManager, AnEmptyClipPlaysNothing) {
    SoundWorld w;
    w.start("audio_manager");
    game::AudioManager::Instance->rightAnswerClip = nullptr;
    game::AudioManager::Instance->PlayRightAnswer();
    // Accepts either no record at all or records with an empty clip name. What is ruled out is an
    // audible clip, and the wrong answer after it shows that the source still works.
    for (auto& s : w.screen.sounds()) EXPECT_TRUE(s.clip.empty()) << "played " << s.clip;
    game::AudioManager::Instance->PlayWrongAnswer();
    ASSERT_FALSE(w.screen.sounds().empty());
    EXPECT_EQ(w.screen.sounds().back().clip, "wrong");
}

// The menu's sound switch: while the store says off, a request only cuts what the last one played, so a
// sound that began before the switch went off ends too; back on, the next answer is heard.
TEST(AudioManager, TheSoundSwitchSilencesEveryRequestUntilItIsOnAgain) {
    using Kind = platform::headless::HeadlessPlatform::SoundEvent::Kind;
    SoundWorld w;
    w.start("audio_manager");
    game::AudioManager::Instance->PlayRightAnswer();
    game::SoundSetting::set(w.engine.store(), false);
    game::AudioManager::Instance->PlayWrongAnswer();
    game::AudioManager::Instance->PlayRightAnswer();
    // Taken as a reference, so the same name shows the third record further down without asking
    // the recorder again.
    const auto& played = w.screen.sounds();
    // Three requests leave two records: the first clip, then one Stop from the first request made
    // with the switch off. The second silent request finds nothing left to cut and adds none.
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].clip, "right");
    EXPECT_EQ(played[1].kind, Kind::Stop) << "the sound of the answer before is cut";
    EXPECT_EQ(played[1].voice, played[0].voice);

    game::SoundSetting::set(w.engine.store(), true);
    game::AudioManager::Instance->PlayWrongAnswer();
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(played[2].clip, "wrong");
}

TEST(AudioManager, TheNextScenesCopyTakesOverOnceTheOldSceneIsGone) {
    SoundWorld w;
    w.start("audio_manager");
    game::AudioManager* first = game::AudioManager::Instance.get();
    ASSERT_NE(first, nullptr);
    // The raw pointer above serves only to compare addresses once the scene has changed. Whether
    // the old manager still lives is asked of this Ref, which reads false after its target is
    // destroyed.
    const engine::Ref<game::AudioManager> firstRef(first);

    w.load("two_audio_managers");
    EXPECT_FALSE(firstRef) << "destroyed with its scene";
    ASSERT_TRUE(game::AudioManager::Instance);
    EXPECT_NE(game::AudioManager::Instance.get(), first);
    EXPECT_EQ(&game::AudioManager::Instance->node(), w.engine.findNode("/FirstSounds"))
        << "the stale instance must not make the new scene's first copy remove itself";
    EXPECT_EQ(w.engine.countComponents("AudioManager"), 1u);
}

TEST(AudioManager, ReadsNoneOnceItsNodeIsDestroyed) {
    SoundWorld w;
    // The node is made in code with no scene file, so the role must be taken by adding the
    // component alone.
    engine::Node* n = w.engine.createNode("Sounds");
    n->addComponent<game::AudioManager>();
    ASSERT_TRUE(game::AudioManager::Instance);
    w.engine.destroy(n);
    EXPECT_FALSE(game::AudioManager::Instance) << "none from the moment destruction is asked for";
    w.engine.tick(1.0 / 60);
    EXPECT_FALSE(game::AudioManager::Instance);
}

}  // namespace

// A long headless run plays thousands of answer sounds; the recorder keeps the latest ones only.
TEST(AudioManager, TheHeadlessRecorderKeepsTheLatestSoundsOnly) {
    SoundWorld w;
    w.start("audio_manager");
    // Overfills the recorder three times over. The last index is 3 * kSoundsKept, which is even,
    // and so a right answer, only while kSoundsKept is even: with 4 kept there are 13 plays,
    // numbered 0 to 12, and number 12 is "right".
    const size_t plays = 3 * platform::headless::HeadlessPlatform::kSoundsKept + 1;
    for (size_t i = 0; i < plays; ++i)
        i % 2 ? game::AudioManager::Instance->PlayWrongAnswer() : game::AudioManager::Instance->PlayRightAnswer();
    const auto& played = w.screen.sounds();
    ASSERT_EQ(played.size(), platform::headless::HeadlessPlatform::kSoundsKept);
    EXPECT_EQ(played.back().clip, "right");  // the last of an odd number of plays
    EXPECT_EQ(played[played.size() - 2].clip, "wrong");
}

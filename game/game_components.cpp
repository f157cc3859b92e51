/*
 * Fills the registry it is given with the game's component types, one add call per type, and keeps
 * no state of its own. The types come from the ads, chest, duel, menu, presentation, privacy and
 * quiz headers, so a new component needs its header included as well as its own line in the
 * function.
 */
#include "game/game_components.h"

#include "game/ads/ad_button.h"
#include "game/ads/ad_service.h"
#include "game/ads/more_exciting_button.h"
#include "game/ads/parent_gate.h"
#include "game/chest/ad_module_manager.h"
#include "game/chest/chest_panel.h"
#include "game/duel/duel_end_card.h"
#include "game/duel/left_answer_light.h"
#include "game/duel/pause_cover.h"
#include "game/duel/true_false_duel.h"
#include "game/duel/tug_of_war.h"
#include "game/menu/chest_shortcut.h"
#include "game/menu/launcher.h"
#include "game/menu/leave_card.h"
#include "game/menu/read_aloud_button.h"
#include "game/menu/sound_button.h"
#include "game/menu/turn_cover.h"
#include "game/presentation/audio_manager.h"
#include "game/presentation/choice_feedback.h"
#include "game/presentation/clock_tick.h"
#include "game/presentation/infinite_scroll.h"
#include "game/presentation/interstitial_on_show.h"
#include "game/presentation/oppo_only.h"
#include "game/presentation/read_aloud.h"
#include "game/presentation/score_feedback.h"
#include "game/presentation/store_tint.h"
#include "game/presentation/tap_sound.h"
#include "game/privacy/extra_info_module.h"
#include "game/quiz/ending_look.h"
#include "game/quiz/name_quiz.h"
#include "game/quiz/picture_quiz.h"

namespace game {

void registerGameComponents(engine::serial::ComponentRegistry& registry) {
    registry.add<AdEmpty>();
    registry.add<ADButton>();
    // The manager column of kGames holds these class names as text: QuizManager for Game3,
    // QuizManager2 for Game4, and the two AIGameManager types for Game1 and Game2. Renaming one
    // means changing its row there too.
    registry.add<QuizManager>();
    registry.add<QuizManager2>();
    registry.add<PauseCover>();
    registry.add<DuelEndCard>();
    registry.add<AudioManager>();
    registry.add<AIGameManager>();
    registry.add<AIGameManager2>();
    registry.add<ChoiceFeedback>();
    registry.add<QuizEndingLook>();
    registry.add<InfiniteScroll>();
    registry.add<HideLoadingImage>();
    registry.add<GameOver>();
    registry.add<plat>();
    registry.add<MoreExcitingButton>();
    registry.add<ParentGate>();
    registry.add<ExtraInfoModule>();
    // The chest's two types live in VORN::AdModule, not in game, so they need their full names
    // here.
    registry.add<VORN::AdModule::AdModuleManager>();
    registry.add<VORN::AdModule::ChestPanel>();
    registry.add<TapSound>();
    registry.add<ClockTick>();
    registry.add<ScoreFeedback>();
    registry.add<LeftAnswerLight>();
    registry.add<gameInit>();
    // SoundButton and ReadAloudButton are added, but their base MenuSwitch is not: its isOn and
    // Toggle are pure virtual, so no object of it can be made.
    registry.add<SoundButton>();
    registry.add<LeaveCard>();
    registry.add<ChestShortcut>();
    registry.add<TurnCover>();
    registry.add<ReadAloud>();
    registry.add<ReadAloudButton>();
}

}  // namespace game

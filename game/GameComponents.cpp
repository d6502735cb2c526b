/*
 * Fills the component registry that scene loading and interface events share, one statement per
 * component type. Register introduces the type, and the Bind calls chained to it pair a text name
 * with a member function. A PersistentCall from a scene carries such a name in its method field,
 * and CheckPersistentCalls looks it up in the same registry, so the quoted names are part of the
 * scene data format. No statement uses the result of an earlier one.
 */
#include "game/GameComponents.h"

#include "game/devtools/Debug_0.h"
#include "game/devtools/JsonTest.h"
#include "game/devtools/Test_0.h"
#include "game/devtools/Test_Avtive.h"
#include "game/flow/Autoplay.h"
#include "game/flow/CameraController.h"
#include "game/flow/GameManager_0.h"
#include "game/foundation/PublicController.h"
#include "game/foundation/Vice_GameManager.h"
#include "game/modes/BugMode.h"
#include "game/modes/DefaultMode.h"
#include "game/modes/EndlessMode.h"
#include "game/modes/ModeBase.h"
#include "game/modes/RecordGamemanager_0.h"
#include "game/presentation/FlagBitController.h"
#include "game/presentation/PLController.h"
#include "game/presentation/RatePanel.h"
#include "game/presentation/TextController.h"
#include "game/presentation/TextDatasSupplement.h"
#include "game/presentation/TextManager.h"
#include "game/presentation/UiController.h"
#include "game/services/CorvanAdsInstance.h"
#include "game/services/CorvanDouyinInstance.h"
#include "game/services/CorvanNativeInstance.h"
#include "game/units/BallController.h"
#include "game/units/CollectionController.h"
#include "game/units/PlayerController.h"
#include "game/units/Serroundings.h"

// A type or operation added to the game needs its entry here before scenes can rely on it.
// Renaming a C++ method is harmless while its quoted name stays; changing the quoted name breaks
// the scenes that hold the old one.
void RegisterGameComponents(engine::ComponentRegistry& registry) {
  registry.Register<PublicController>();
  // For example, a scene call whose target is a Vice_GameManager and whose method is "Off" leads
  // to Vice_GameManager::Off.
  registry.Register<Vice_GameManager>()
      .Bind("On", &Vice_GameManager::On)
      .Bind("Off", &Vice_GameManager::Off);
  // The casts pick one overload, since the address of an overloaded method is ambiguous by itself.
  // CloseDialogBoxPanel is bound under one name both without a parameter and with a string, so the
  // name alone does not settle which is meant; the call's argument has to. AddSteper is bound in
  // its string form, which also lets a string event pass its own value when the call sets no
  // argument.
  registry.Register<GameManager_0>()
      .Bind("StartGame", &GameManager_0::StartGame)
      .Bind("ToMenu", &GameManager_0::ToMenu)
      .Bind("AddSteper",
            static_cast<void (GameManager_0::*)(const std::string&)>(&GameManager_0::AddSteper))
      .Bind("SelectMapButton", &GameManager_0::SelectMapButton)
      .Bind("OpenSkinPanel", &GameManager_0::OpenSkinPanel)
      .Bind("PhoneShakeChange", &GameManager_0::PhoneShakeChange)
      .Bind("CloseDialogBoxPanel",
            static_cast<void (GameManager_0::*)()>(&GameManager_0::CloseDialogBoxPanel))
      .Bind("CloseDialogBoxPanel", static_cast<void (GameManager_0::*)(const std::string&)>(
                                       &GameManager_0::CloseDialogBoxPanel))
      .Bind("RandomMapButton", &GameManager_0::RandomMapButton)
      .Bind("OpenStripOption",
            static_cast<void (GameManager_0::*)()>(&GameManager_0::OpenStripOption))
      .Bind("MuteChange", &GameManager_0::MuteChange)
      .Bind("OpenOptionPanel", &GameManager_0::OpenOptionPanel)
      .Bind("OpenUpperLevelPanel", &GameManager_0::OpenUpperLevelPanel)
      .Bind("OpenRatePanel", &GameManager_0::OpenRatePanel)
      .Bind("PlayButtonVoice", &GameManager_0::PlayButtonVoice)
      .Bind("ClickButtonAnime", &GameManager_0::ClickButtonAnime)
      .Bind("ClickAttackButtonAnime", &GameManager_0::ClickAttackButtonAnime)
      .Bind("UserNameWriteTextChange", &GameManager_0::UserNameWriteTextChange)
      .Bind("AdsReLife", &GameManager_0::AdsReLife)
      .Bind("RunAds", &GameManager_0::RunAds)
      .Bind("AdsBuffButton", &GameManager_0::AdsBuffButton)
      .Bind("AdsGainByLevel", &GameManager_0::AdsGainByLevel)
      .Bind("_4AdsDoubleMoney", &GameManager_0::_4AdsDoubleMoney)
      .Bind("ShowRank", &GameManager_0::ShowRank)
      .Bind("GainButton", &GameManager_0::GainButton)
      .Bind("SkipReLife", &GameManager_0::SkipReLife)
      .Bind("UpAttributeLevel", &GameManager_0::UpAttributeLevel)
      .Bind("TryOnSkinButton", &GameManager_0::TryOnSkinButton)
      .Bind("MapCaseState", &GameManager_0::MapCaseState)
      .Bind("Save", &GameManager_0::Save)
      .Bind("OpenRecordState", &GameManager_0::OpenRecordState)
      .Bind("ShareRecoding", &GameManager_0::ShareRecoding)
      .Bind("Test_UpperLevel", &GameManager_0::Test_UpperLevel)
      .Bind("Test_Get1000Money", &GameManager_0::Test_Get1000Money)
      .Bind("Test_ReSetData", &GameManager_0::Test_ReSetData)
      .Bind("Test_InitalizedPlayer", &GameManager_0::Test_InitalizedPlayer);
  // Register takes one exact type, and C++ cannot list the classes derived from it, so a new mode
  // needs a line of its own.
  registry.Register<ModeBase>();
  registry.Register<DefaultMode>();
  registry.Register<EndlessMode>();
  // StartGame is bound for GameManager_0 too. Operations belong to a component type, so the call's
  // target decides which of the two runs.
  registry.Register<BugMode>()
      .Bind("StartGame", &BugMode::StartGame)
      .Bind("AdsBuffGet", &BugMode::AdsBuffGet);
  registry.Register<RecordGamemanager_0>();
  registry.Register<CameraController>();
  registry.Register<Autoplay>();
  registry.Register<UiController>();
  registry.Register<FlagBitController>();
  registry.Register<PLController>().Bind("ChangeScreenOrientation",
                                         &PLController::ChangeScreenOrientation);
  // OnStar is bound in its string form, so a scene call has to supply text, not a number.
  registry.Register<RatePanel>()
      .Bind("OnStar", static_cast<void (RatePanel::*)(const std::string&)>(&RatePanel::OnStar))
      .Bind("OnClose", &RatePanel::OnClose)
      .Bind("AfterRate", &RatePanel::AfterRate);
  // The developer components are registered unconditionally, with no build switch around them.
  registry.Register<Test_0>().Bind("ChangeMap", &Test_0::ChangeMap);
  registry.Register<Debug_0>();
  registry.Register<JsonTest>();
  registry.Register<Test_Avtive>();
  registry.Register<TextManager>();
  registry.Register<TextController>();
  registry.Register<TextDatasSupplement>();
  // Attack_0 is bound on UnitController; the PlayerController entry below adds no operation of its
  // own.
  registry.Register<UnitController>().Bind("Attack_0", &UnitController::Attack_0);
  registry.Register<PlayerController>();
  registry.Register<CollectionController>();
  registry.Register<BallController>();
  registry.Register<Serroundings>();
  registry.Register<com::corvan::CorvanNative>();
  registry.Register<com::corvan::CorvanAds>();
  registry.Register<com::corvan::CorvanDouyin>();
  // These bridges get their input as host messages through OnHostMessage and pass it on through
  // mCallBack, so no operation is bound for interface controls.
  registry.Register<com::corvan::CorvanNativeInstance>();
  registry.Register<com::corvan::CorvanAdsInstance>();
  registry.Register<com::corvan::CorvanDouyinInstance>();
}

// Game state changes: the dispatcher, the round entry, the menu entry, the
// arena reset and the small public entry points around them.
#include <algorithm>
#include <cmath>
#include <memory>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Facades.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ai/AiUnit.h"
#include "game/flow/CameraController.h"
#include "game/flow/GameManager_0.h"
#include "game/flow/SceneSteps.h"
#include "game/foundation/Vice_GameManager.h"
#include "game/modes/ModeBase.h"
#include "game/modes/RecordGamemanager_0.h"
#include "game/presentation/FlagBitController.h"
#include "game/presentation/TextManager.h"
#include "game/presentation/UiController.h"
#include "game/progression/PlayerData_0.h"
#include "game/services/CorvanAdsInstance.h"
#include "game/units/BallController.h"
#include "game/units/CollectionController.h"
#include "game/units/PlayerController.h"

using scene_steps::DeactivateChildren;
using scene_steps::ForEachInTree;
using scene_steps::SetActive;

namespace {

// EnterRound lowers these flags so that offers and dialogs from before the round do not carry into
// it. MenuStep, for one, reads "AttributeUpperByAds".
const char* const kLoweredAtRoundEntry[] = {"isTryOnSkinCaseOn", "AttributeUpperByAds",
                                            "DialogBoxPanelOpened", "AdUnlockSkin", "AvAdsReady"};

void SetAnimatorState(engine::SceneObject* object, int value) {
  if (auto* animator = ComponentOf<engine::Animator>(object)) animator->SetInteger("State", value);
}

// Knife renderers of the trap balls share the trap's colour; white shows
// the trap's own picture unchanged.
void WhitenRenderer(const MapPack& map, const char* name) {
  if (auto* renderer = ItemPack::GetValue<engine::SpriteRenderer>(map.Items, name))
    renderer->color = engine::Color::White();
}

struct TrapBallPlace {
  const char* ball;
  const char* knife;
};
// The order matters: SetUpMapForRound arms the first two entries, and EnterMenu matches its
// parking places to this table by index.
constexpr TrapBallPlace kTrapBalls[] = {{"Ball", "BallKnife"},
                                        {"Ball_1", "BallKnife_1"},
                                        {"Ball_2", "BallKnife_2"},
                                        {"Ball_3", "BallKnife_3"}};

// The fighter of a trap ball: on the named object or below it.
UnitController* TrapBall(const MapPack& map, const char* name) {
  engine::SceneObject* object = ItemPack::GetValue(map.Items, name);
  return object ? object->GetComponentInChildren<UnitController>(true) : nullptr;
}

// The reward group of the skin shop, in list order.
const SkinButtonData* NthRewardSkin(const SkinButtonsData& shop, int32_t n) {
  // The counter drops only at reward skins, because the type is tested first. With n at 2, two of
  // them are passed and the third is returned.
  for (const SkinButtonData& skin : shop.ButtonDatas)
    if (skin.type == SkinButtonData::Type::Reward && n-- == 0) return &skin;
  // Null means the list holds no reward skin at that place, and PreviewRewardSkin then leaves the
  // dialog as it is.
  return nullptr;
}

// A round boundary hands freed memory back, so no such pause falls inside
// a round.
void ReclaimReleasedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace

void GameManager_0::ChangeGameState(GameState _gameState, bool Real) {
  // The banner goes off even when the call then changes nothing. EnterRound may switch it on
  // again.
  if (CAinstance) CAinstance->SwitchBanner(false);
  // Asking for the current state is ignored unless Real is set, which forces a full new entry.
  if (_gameState == gameState && !Real) return;
  // Only a change to End lets the slowed fall go on. Any other state must start at full speed with
  // the physics released.
  if (_gameState != GameState::End) EndFallMoment();
  // The new state is stored before the entry work, so whatever reads gameState during it sees the
  // state being entered.
  gameState = _gameState;
  GameInitalize();
  switch (gameState) {
    case GameState::End:
      End();
      break;
    case GameState::Gaming:
      EnterRound();
      break;
    case GameState::Menu:
      EnterMenu();
      break;
    default:
      break;
  }
}

void GameManager_0::EnterRound() {
  PlayerData_0& profile = PlayerData_0::Instance();
  if (engine::SceneObject* dialog = OpenDialogBoxPanel("ShareRecordingCase", false)) {
    // The count doubles as the index of the next reward skin: with 3 received, the fourth is
    // previewed. From 4 on the dialog shows money in place of the pictures.
    if (profile.data.GetRewardSkinCount < 4) {
      if (auto* explain = PublicController::GetChild<engine::Text>("ExplainText", dialog))
        explain->text =
            "等待<color=#EA6767>发布完成后</color>\r\n点击<color=#000000>返回Quarnel</"
            "color>,即可获得<color=#B64AFF>奖励</color>";
      PreviewRewardSkin(dialog, "ShareRecordingAnime", "ShareRecordingFaceChange", false);
    } else {
      SetActive(PublicController::GetChild("GainMoneyCase", dialog), true);
      SetActive(PublicController::GetChild("Skin_Pic", dialog), false);
      SetActive(PublicController::GetChild("Bag_Pic", dialog), false);
    }
  }
  // ChangeGameState has just switched the banner off, so this must come after it and not before.
  if (CAinstance && !TextManager::ChineseInterface()) CAinstance->SwitchBanner(true);
  GamingTime = 0;
  if (publicController) {
    SetActive(RecordButton(), RecordButtonShown());
    for (const char* flag : kLoweredAtRoundEntry) publicController->RemoveSteper(flag);
  }
  // A continued round passes here too and gets the full 150 again.
  CountDownTime = 150;
  if (publicController) {
    publicController->StopIE("SkinMoveCamera");
    publicController->StopIE("ReLifeCountdown");
  }
  noAdsThisTime = true;
  canEnd = true;
  // When the recording manager takes the start, the rest of the round's setup is skipped,
  // including the lowering of isNewRound at the end. What stands above has already been done.
  if (FlagBitController::Instance && FlagBitController::Instance->isRecord &&
      RecordGamemanager_0::Instance && RecordGamemanager_0::Instance->GameStart())
    return;
  // Both calls are replaced by ones that merely log, not emptied, because GamingInitalize calls
  // getTaskCall without a check and an empty std::function would throw.
  getTaskCall = [] { engine::Debug::Log("结算重制"); };
  getGainCall = [] { engine::Debug::Log("奖励重制"); };
  if (publicController) publicController->StartIE("KillHintCaseShow", KillHintCaseShowing());
  KillCaseDatas.clear();
  SetActive(UiItem("KillHintCase"), false);

  ModeBase* mode = Map.MapGameMode;
  const bool recordingAsked = publicController && publicController->FindSteper("DouyinRecording");
  // GamingInitalize raises this flag and the end of this method lowers it. A start from the menu
  // is therefore new, while a return from the End state without passing the menu continues the
  // round.
  if (isNewRound) {
    if (publicController) publicController->AddSteper("DecisiveBattale", true);
    if (recordingAsked) ChangeRecordState(RecordState::Work);
    UnitDataPack::UserNamesCase.clear();
    SkinKeepNumber.clear();
    if (playerController)
      for (size_t i = 0; i < UnitDataPacks.size(); ++i)
        if (UnitDataPacks[i].Name == playerController->unitDataPack.SkinName) {
          // One index is enough, so the search stops at the first pack with the player's skin
          // name. The list is ready before the mode starts its round.
          SkinKeepNumber.push_back(static_cast<int32_t>(i));
          break;
        }
    // Knives left in play by an earlier round (shed, scattered, or carried
    // by a pooled fighter) would pile up on this round's own.
    ResetKnivesToPlayer();
    if (mode) mode->GameStartNewRound();
    // The names are copied to the parent objects after the mode's start, as UnitRank was emptied
    // on the way through the menu and is filled again by then.
    for (UnitController* fighter : UnitRank)
      if (engine::SceneObject* parent = fighter->gameObject()->parent())
        parent->SetName(fighter->unitDataPack.Name);
  } else {
    if (mode) mode->GameStartContinue();
    if (recordingAsked) ChangeRecordState(RecordState::Work);
  }
  // The mode may have ranked the player already. A second entry would give the player two rows and
  // two steps per pass.
  if (playerController &&
      std::find(UnitRank.begin(), UnitRank.end(), playerController) == UnitRank.end())
    UnitRank.push_back(playerController);
  RestoreRoundInterface();
  if (mode) mode->GameStartCommon();
  if (playerController) playerController->canControll = true;
  // The rows are built from UnitRank, so this must wait until the mode and the check above have
  // completed the list.
  BuildRankRows();
  SetUpMapForRound();
  SetUpPlayerForRound();
  // Lowered last, so the steps above can still tell a new round from a continued one.
  isNewRound = false;
}

// The ranking's frame holds its rows and no more, so it hides as little of
// the arena as it can; a mode that shows no ranking (the swarm) shows no frame.
void GameManager_0::FitRankFrame(const engine::SceneObject* rowTemplate) const {
  auto* rowRect =
      rowTemplate ? dynamic_cast<const engine::RectTransform*>(rowTemplate->transform()) : nullptr;
  engine::SceneObject* frame = UiItem("RankGrop");
  engine::SceneObject* rankCase = PublicController::GetChild("RankCase_1", frame);
  // The frame is shown or hidden before the sizes are checked, so this works even when the row
  // template is missing.
  if (frame && rankCase) frame->SetActive(rankCase->activeSelf());
  auto* frameRect = frame ? dynamic_cast<engine::RectTransform*>(frame->transform()) : nullptr;
  auto* caseRect = rankCase ? dynamic_cast<engine::RectTransform*>(rankCase->transform()) : nullptr;
  if (!rowRect || !frameRect || !caseRect) return;
  constexpr float kPadding = 8;
  // Eight fighters with rows 32 high make a case of 256 and, with the padding above and below, a
  // frame of 272.
  const float rows = rowRect->sizeDelta.y * static_cast<float>(UnitRank.size());
  caseRect->sizeDelta.y = rows;
  frameRect->sizeDelta.y = rows + 2 * kPadding;
}

void GameManager_0::BuildRankRows() {
  engine::SceneObject* rankCase = PublicController::GetChild("RankCase_1", UiItem("GamingPanel"));
  engine::SceneObject* rowTemplate = Items.GetItem("RankUnitCase");
  if (!publicController) return;
  FitRankFrame(rowTemplate);
  for (size_t i = 0; i < UnitRank.size(); ++i) {
    UnitController* fighter = UnitRank[i];
    engine::SceneObject* row = publicController->CreatObject(
        "RankUnitCase", rowTemplate, {0, 0, 0}, rankCase, [](engine::SceneObject* o) { return o; },
        true);
    fighter->unitDataPack.RankUnitCase = row;
    SetActive(fighter->unitDataPack.InformationCase, true);
    if (!row) continue;
    // This is just a starting place, 32 apart and 15 down: row 2 begins at -79. FighterPass then
    // slides it to its slot, -64 for a row 32 high.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(row->transform()))
      rect->anchoredPosition = {0, -32.0f * static_cast<float>(i) - 15};
    // The scale is set outright, so a reused row or the new parent cannot leave it at another
    // size.
    row->transform()->SetLocalScale({1, 1, 1});
    const engine::Color textColor =
        fighter == playerController ? engine::Color::Yellow() : engine::Color::White();
    // The parts are found by name at any depth of the row. The score shows 0 until FighterPass
    // writes the knife count, and setting the colour again removes the red of a fallen fighter.
    ForEachInTree(row, [&](engine::SceneObject* o) {
      if (o->name() == "Mark") {
        if (auto* image = o->GetComponent<engine::Image>())
          image->color = fighter->unitDataPack.MarkColor;
      } else if (o->name() == "Name" || o->name() == "Score") {
        if (auto* text = o->GetComponent<engine::Text>()) {
          text->text = o->name() == "Name" ? fighter->unitDataPack.Name : "0";
          text->color = textColor;
        }
      }
    });
  }
}

void GameManager_0::SetUpMapForRound() {
  const bool chinese = TextManager::ChineseInterface();
  if (Map.Name == "2") {
    if (auto* trap = ItemPack::GetValue<UnitController>(Map.Items, "TrapUnit"))
      trap->unitDataPack.Name = chinese ? "陷阱" : "Trap";
  } else if (Map.Name == "3") {
    for (const TrapBallPlace& place : kTrapBalls) {
      // This compares pointers, not text. It works because place refers to the entries of
      // kTrapBalls themselves, so a copied name would not match.
      const bool armed = place.ball == kTrapBalls[0].ball || place.ball == kTrapBalls[1].ball;
      if (UnitController* ball = TrapBall(Map, place.ball)) {
        // The ball lands anywhere in an arena centred on the origin: a width of 40 gives x between
        // -20 and 20.
        ball->transform()->SetPosition({engine::Random::Range(-Map.Width / 2, Map.Width / 2),
                                        engine::Random::Range(-Map.Height / 2, Map.Height / 2), 0});
        ball->UnitInitalize(armed ? 20000 : 0, 0, true);
        ball->unitDataPack.Name = chinese ? "陷阱球" : "BallTrap";
      }
      WhitenRenderer(Map, place.knife);
    }
  } else if (Map.Name == "4") {
    // This counts the rounds played in a row, continued ones included, until EnterMenu sets it
    // back to zero.
    Items.GetNumber("_4_Round").intNumber += 1;
  } else if (Map.Name == "5") {
    if (engine::SceneObject* sand = Items.GetItem("SandParticleEffect")) {
      // The effect is moved before it is switched on, so it does not appear at its old place
      // first. GamingStep then keeps it on the player.
      if (playerController) sand->transform()->SetPosition(playerController->position());
      sand->SetActive(true);
    }
  }
}

void GameManager_0::SetUpPlayerForRound() {
  if (!playerController) return;
  const Data& data = PlayerData_0::Instance().data;
  UnitDataPack& pack = playerController->unitDataPack;
  playerController->TakeProfileLevels();
  playerController->UnitInitalize(data.Level, 1, true);
  if (ModeBase* mode = Map.MapGameMode) playerController->SpeedBuff = mode->RunSpeedBuff();
  // The box is made once and kept in the player's pack, so later rounds use the same one.
  if (!pack.InformationCase && publicController) {
    engine::SceneObject* vice = Items.GetItem("Vice_Ui");
    pack.InformationCase = publicController->CreatObject(
        "InformationCase", Items.GetItem("InformationCase"), {0, 0, 0},
        PublicController::GetChild("Informations", vice), nullptr, true);
  }
  // Five ranking numbers share a picture: 1 to 5 give 0, 6 to 10 give 1, and 12 gives 2.
  const std::string rankPic = std::to_string((data.RankingNumber - 1) / 5) + "_RankPic";
  pack.WriteInformation(Items.GetSprite(rankPic), true);
  if (auto* strip = PublicController::GetChild<engine::Image>("Strip_Real", pack.InformationCase))
    strip->color = engine::Color::Yellow();
}

void GameManager_0::EnterMenu() {
  PlayerData_0& profile = PlayerData_0::Instance();
  int32_t index = GetIndexByMapName(profile.data.UsedMapID);
  // An index of -1 turns into a huge unsigned number and fails the test, so an unknown map name
  // keeps the current map.
  if (static_cast<size_t>(index) < CandidateMaps.size()) Map = CandidateMaps[index];
  ShowMapScene();
  RecordingMenuEntry();
  VideoMenuOffers();
  if (cameraController && vice_GameManager)
    cameraController->InitialSize = vice_GameManager->Items.GetfloatNumber("MenuCamera");
  for (UnitController* fighter : UnitController::AllUnit)
    SetActive(fighter->unitDataPack.InformationCase, false);
  canReLife = true;
  // A round left before its result came (a swarm round won a moment ago)
  // leaves that result behind.
  if (publicController) publicController->StopIE("JudgeEndState");
  // Going back to the menu ends a series of rounds, so both counters start again from zero.
  Items.GetNumber("_4_Round").intNumber = 0;
  Items.GetNumber("_6_Round").intNumber = 0;
  MenuMapRotation();
  DaySignInCheck();
  UpdateJudgeSkinContent(true);
  NextSkinButtonStateChangeByMoney(profile.data.Money);
  AttributeButtonStateChangeByMoney(profile.data.Money);
  DressPlayerForMap();
  if (playerController) {
    // The player stands in the menu without buffs. GamingInitalize, called further down,
    // initialises the player once more with the saved level.
    playerController->UnitInitalize(1, 1, true);
    playerController->SpeedBuff = 1;
    playerController->StrongBuff = 1;
  }
  BuffMenuOffer();
  TryOnMenuOffer();
  InterstitialChance(true);
  OpenStripOption(false);
  NextSkinButtonStateChangeByMoney(profile.data.Money);
  RecordingMenuHint();
  engine::SceneObject* menu = UiItem("MenuPanel");
  SetActive(PublicController::GetChild("MapCase", menu), true);
  SetActive(PublicController::GetChild("TapToStart_Text", menu), true);
  SetActive(PublicController::GetChild("StripCase", UiItem("OptionPanel")), true);
  SetActive(menu, true);
  SetAnimatorState(menu, 0);
  SetAnimatorState(PublicController::GetChild("MapCase", menu), 0);
  if (Map.Name == "3") {
    struct Parking {
      engine::Vec3 at;
      int32_t hp;
    };
    // The places follow the order of kTrapBalls. All four balls wait far out at the corners, the
    // first two with 1 as their first value and the others with 0.
    constexpr Parking kParking[] = {
        {{300, 300, 0}, 1}, {{-300, 300, 0}, 1}, {{300, -300, 0}, 0}, {{-300, -300, 0}, 0}};
    for (size_t i = 0; i < std::size(kTrapBalls); ++i) {
      if (UnitController* ball = TrapBall(Map, kTrapBalls[i].ball)) {
        ball->transform()->SetPosition(kParking[i].at);
        ball->UnitInitalize(kParking[i].hp, 0, true);
      }
      WhitenRenderer(Map, kTrapBalls[i].knife);
    }
  }
  // This empties the ranking and raises isNewRound, so the next start from the menu is treated as
  // a new round.
  GamingInitalize();
  // The flag is cleared again because GamingInitalize initialises the player after its own
  // clearing.
  for (UnitController* fighter : UnitController::AllUnit) fighter->isActive = false;
  ResetKnivesToPlayer();
  if (std::optional<VoicePack> music = Items.GetVoice("Gaming")) PlayBgm(*music);
}

void GameManager_0::PutAwayKnives() {
  if (!publicController) return;
  if (const std::vector<engine::SceneObject*>* pool = publicController->GetPool("Knife")) {
    // Counting down from the size visits the last knife first and does nothing for an empty pool.
    for (size_t i = pool->size(); i-- > 0;) {
      engine::SceneObject* knife = (*pool)[i];
      // An inactive knife is already back in the pool and has no holder to leave.
      if (!knife->activeSelf()) continue;
      // The knife is dropped before it is switched off, so it does not go back to the pool still
      // belonging to a fighter.
      if (auto* collection = knife->GetComponent<CollectionController>())
        collection->DropCollection(knife, true);
      knife->SetActive(false);
    }
  }
}

void GameManager_0::ResetKnivesToPlayer() {
  // All knives in play are put away first, so the player ends up with these six and none from
  // before.
  PutAwayKnives();
  if (!publicController || !playerController) return;
  for (int i = 0; i < 6; ++i)
    publicController->CreatObject(
        "Knife", Items.GetItem("Knife"), playerController->position(),
        [this](engine::SceneObject* knife) {
          if (auto* collection = knife->GetComponent<CollectionController>())
            collection->GetCollection(playerController, 0, false);
          return knife;
        });
}

void GameManager_0::PreviewRewardSkin(engine::SceneObject* dialog, const std::string& taskName,
                                      const std::string& faceTaskName, bool stopWhenInactive) {
  auto* skinPic = PublicController::GetChild<engine::Image>("Skin_Pic", dialog);
  auto* bagPic = PublicController::GetChild<engine::Image>("Bag_Pic", dialog);
  const SkinButtonData* skin =
      NthRewardSkin(skinButtonsData, PlayerData_0::Instance().data.GetRewardSkinCount);
  // If a picture, the skin or the controller is missing, the dialog is left untouched.
  if (!skinPic || !bagPic || !skin || !publicController) return;
  // The pack is shared because the repeating task below still reads it long after this method has
  // returned.
  auto pack = std::make_shared<UnitDataPack>();
  pack->SetUnitData(UnitDataPacks, skin->UnitDataIndex, std::string());
  auto halfNative = [](engine::Image* image, const engine::Sprite* sprite) {
    image->sprite = sprite;
    // The native size is restored before halving. Otherwise each new preview would halve the last
    // result again; a 200 by 100 picture should end at 100 by 50 each time.
    image->SetNativeSize();
    if (auto* rect = image->rectTransform()) rect->sizeDelta *= 0.5f;
  };
  if (!pack->FacePices.empty()) halfNative(skinPic, pack->FacePices[0]);
  halfNative(bagPic, pack->BallPic);
  bagPic->gameObject()->SetActive(pack->BallPic != Items.GetSprite("Defaultball"));
  engine::RectTransform* skinRect = skinPic->rectTransform();
  engine::RectTransform* bagRect = bagPic->rectTransform();
  if (!skinRect || !bagRect) return;
  // The bag is put back to the skin's place, so a preview does not begin where an earlier one left
  // it.
  bagRect->anchoredPosition = skinRect->anchoredPosition;
  // An earlier preview may still have a face change waiting, which would put the old skin's face
  // over the new one.
  publicController->StopIE(faceTaskName);
  const engine::Vec2 start = skinRect->anchoredPosition;
  // The bag rises by 0.4 of the skin's height, so by 40 for a picture 100 high.
  const engine::Vec2 target = start + engine::Vec2{0, 0.4f * skinRect->rectSize().y};
  auto elapsed = std::make_shared<float>(0);
  engine::SceneObject* dialogObject = dialog;
  // The task runs until it returns false. It holds the images and the dialog as plain pointers, so
  // these must outlive it.
  publicController->KeepTimeEvent(true, taskName, [=, this]() {
    // With stopWhenInactive down, as EnterRound passes it, the animation goes on even while the
    // dialog is hidden.
    if (stopWhenInactive && !dialogObject->activeInHierarchy()) return false;
    *elapsed += engine::Time::DeltaTime();
    if (pack->FacePices.size() < 2) {
      // A skin with a single face is shown by moving its bag instead. The sine reaches 1 after
      // about 0.52 seconds, which is the top of the rise.
      bagRect->anchoredPosition = engine::math::Lerp(start, target, std::sin(3 * *elapsed));
    } else if (*elapsed > 2.5f) {
      const auto count = static_cast<int32_t>(pack->FacePices.size());
      // Face 0 is the resting face and is left out. With three faces the draw is 1 or 2, which
      // relies on Range excluding its upper bound. After 0.7 seconds the resting face returns.
      skinPic->sprite = pack->FacePices[engine::Random::Range(1, count)];
      publicController->WaitTimeEvent(0.7f, true, faceTaskName,
                                      [=] { skinPic->sprite = pack->FacePices[0]; });
      *elapsed = 0;
    }
    return true;
  });
}

void GameManager_0::GamingInitalize() {
  UnitRank.clear();
  fightersHeld = false;
  isNewRound = true;
  canReLife = true;
  Items.GetNumber("_4_MoneyMultiple").intNumber = 1;
  // The shrinking must stop before the walls are set back below, or its next step would overwrite
  // their scale.
  if (publicController) publicController->StopIE("ShrikScene");
  ReclaimReleasedMemory();
  // A call left by the last round is run here and then replaced by the logging one, so it cannot
  // run a second time.
  getTaskCall();
  getTaskCall = [] { engine::Debug::Log("结算重制"); };
  Map.UnitChangePoint(playerController, 1, 0);
  if (cameraController) {
    cameraController->isMove = false;
    cameraController->isFollowTarget = true;
    if (vice_GameManager)
      cameraController->InitialSize = vice_GameManager->Items.GetfloatNumber("MenuCamera");
  }
  CountDownTime = 150;
  for (engine::Collider2D* wall : WallsCollider) {
    if (!wall) continue;
    engine::Transform* t = wall->transform();
    // ShrikScene reads its start from this y scale, so a new round's first shrink begins at 45.
    t->SetLocalScale({t->localScale().x, 45, 1});
  }
  Stage = 0;
  ChangeBackGroundColor();
  for (UnitController* fighter : UnitController::AllUnit) fighter->isActive = false;
  if (playerController) {
    playerController->UnitInitalize(PlayerData_0::Instance().data.Level, 1, true);
    playerController->transform()->SetEulerAngles({0, 0, 0});
  }
  for (const std::shared_ptr<AiUnit>& enemy : Enemies) {
    if (!enemy || !enemy->Unit) continue;
    // With no hit points and the parent switched off, an enemy is passed over by FixedUpdate until
    // a mode brings it back.
    enemy->Unit->Hp = 0;
    SetActive(enemy->Unit->gameObject()->parent(), false);
  }
  if (publicController) publicController->StopIE("KillHintCaseShow");
  KillCaseDatas.clear();
  SetActive(UiItem("KillHintCase"), false);
  SetAnimatorState(UiItem("MapCase"), -1);
  if (engine::SceneObject* endPanel = UiItem("EndPanel")) {
    endPanel->SetActive(false);
    // The panel's children are switched off as well, so the next result does not open with parts
    // of the last one.
    DeactivateChildren(endPanel, 1);
  }
  SetActive(Items.GetItem("SandParticleEffect"), false);
}

void GameManager_0::ContinueGame(bool isAddKnife) {
  engine::Debug::Log("ContinueGame");
  // Without Real, a call during the Gaming state enters nothing anew, but the knives below are
  // still added.
  ChangeGameState(GameState::Gaming, false);
  if (isAddKnife) Addknife(playerController, 6);
}

void GameManager_0::ToMenu() {
  // Real makes the menu build itself again even when it is already the current state.
  ChangeGameState(GameState::Menu, true);
}

void GameManager_0::ReStart() {
  // The usual way back is a new entry into the menu. With isReStart set, the whole scene is loaded
  // again instead.
  if (!isReStart) {
    ChangeGameState(GameState::Menu, true);
    return;
  }
  engine::SceneManager::LoadScene(engine::SceneManager::ActiveSceneName());
}

/*
 * Runs the title screen: init reads the sound and music settings, loads the layout, then connects
 * the buttons and asks for the adverts. Each tap goes through a button row that plays the click
 * and calls one of the on... methods. The main rows answer while m_menuActive holds, the fan rows
 * while m_settingsOpen holds. The three fan buttons are made at the first opening and afterwards
 * only folded and unfolded. Changes to music and sound are stored at once, so the next visit
 * starts with them.
 */
#include "StartScene.h"

#include <array>
#include <utility>

#include "FacebookMgr.h"
#include "GameScene.h"
#include "LevelScene.h"
#include "PlayerProgress.h"
#include "SDKUtil.h"
#include "engine/audio/audio.h"
#include "engine/core/actions.h"
#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/platform/log.h"
#include "engine/render/sprite.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/timeline.h"
#include "utils/GuideHand.h"
#include "utils/LayoutWidth.h"

namespace {

constexpr const char* kLayout = "csb/MenuScene.csb";
constexpr const char* kMenuMusic = "music/bg.mp3";
constexpr const char* kClickSound = "music/clicked.mp3";
constexpr int kTimelineStart = 110;
constexpr float kFadeTime = 0.5f;
constexpr float kSettingsTurn = 45;
constexpr float kFoldedScale = 0.5f;
constexpr float kFoldedRotation = -90;
// How far left rate, music and sound travel when the fan opens.
constexpr std::array<float, 3> kFanDistances{150, 280, 410};

}  // namespace

engine::Scene* StartScene::createScene() {
    auto* scene = engine::Scene::create();
    // Without a layer the caller still gets a scene, only an empty one.
    if (auto* layer = engine::makeObject<StartScene>()) scene->addChild(layer);
    return scene;
}

bool StartScene::init() {
    m_soundOn = PlayerProgress().get(StoreKeys::kSoundOn);
    m_musicOn = PlayerProgress().get(StoreKeys::kMusicOn);
    if (m_musicOn) engine::Audio::instance().playMusic(kMenuMusic, true);
    m_menuActive = true;
    m_settingsOpen = false;
    // loadLayout takes its width from here, so this must be set before it runs.
    m_visibleSize = engine::Director::instance().visibleSize();
    // The buttons that listen connects are found in here, so a failed layout ends init before any
    // of them is used.
    if (!loadLayout()) return false;
    listen();
    SDKUtil::getInstance()->addBannerEvent(Banner_Map);
    SDKUtil::getInstance()->addInterstitialEvent(Interstitial_Main);
    // The hand shows under the same condition that makes onPlay go straight into the first level,
    // so it is gone once that play has been stored.
    if (PlayerProgress().get(StoreKeys::kLockNum) == 0) addHandHint();
    return true;
}

bool StartScene::loadLayout() {
    engine::Node* root = engine::LayoutLoader::load(kLayout);
    float width = m_visibleSize.width;
    bool narrow = width < kLayoutWidth;
    root->setScale(layoutScale(width));
    root->setAnchorPoint({0.5f, 0});
    root->setPosition(width / 2, 0);
    addChild(root);
    engine::Timeline* timeline = engine::LayoutLoader::loadTimeline(kLayout);
    root->runAction(timeline);
    timeline->play(kTimelineStart, true);

    engine::Node* background = root->findByName("cj_10");
    m_panel1 = root->findByName("Panel_1");
    m_panel2 = root->findByName("Panel_2");
    if (!background || !m_panel1 || !m_panel2) {
        engine::log("StartScene: %s lacks cj_10, Panel_1 or Panel_2", kLayout);
        return false;
    }
    // A narrow screen shrinks the layout; the panels move up and the
    // background stretches so that both still reach the top. A wide one is
    // not shrunk, so nothing moves: moving down would push the dragon onto the logo.
    const float stretch = narrow ? kLayoutWidth / width - 1 : 0.0f;
    // On a screen 4/5 as wide as kLayoutWidth the ratio is 1.25 and stretch is 0.25: the panels
    // move up by 160 and 320 and the background grows to 1.25 of its height. At full width or more
    // all three keep their plain values.
    m_panel1->setPositionY(stretch * 640);
    m_panel2->setPositionY(stretch * 1280);
    background->setScaleY(narrow ? kLayoutWidth / width : 1.0f);
    return findButtons();
}

bool StartScene::findButtons() {
    // The cast gives null both for a missing node and for one that is not a sprite, so the single
    // check below covers both cases.
    m_play = dynamic_cast<engine::Sprite*>(m_panel1->findByName("jb_31"));
    m_facebook = dynamic_cast<engine::Sprite*>(m_panel1->findByName("ls_34"));
    m_setting = dynamic_cast<engine::Sprite*>(m_panel1->findByName("sz_35"));
    m_more = dynamic_cast<engine::Sprite*>(m_panel2->findByName("more_24"));
    if (!m_play || !m_facebook || !m_setting || !m_more) {
        engine::log("StartScene: %s lacks the sprites jb_31, ls_34, sz_35 or more_24", kLayout);
        return false;
    }
    // Hidden, it still answers in its area: the secret social login.
    m_facebook->setVisible(false);
    m_play->setFrameName("pop_play.png");
    return true;
}

void StartScene::addHandHint() {
    m_play->addChild(createGuideHand({m_play->contentSize().width / 2 + 60, 0}), 10, "shou");
}

void StartScene::listen() {
    addMainButtons();
    m_buttons.listen(this);
    auto* keys = engine::KeyListener::create();
    // The host asks the player whether to quit; the screen stays.
    keys->onReleased = [](engine::Key key) {
        if (key == engine::Key::Back) SDKUtil::getInstance()->addADmengEvent("EXIT");
    };
    engine::Director::instance().events().addKeyListener(keys, this);
}

void StartScene::addMainButtons() {
    const std::pair<engine::Sprite*, void (StartScene::*)()> rows[] = {
        {m_play, &StartScene::onPlay},
        {m_facebook, &StartScene::onFacebookLogin},
        {m_more, &StartScene::onMore},
        {m_setting, &StartScene::onSetting},
    };
    for (const auto& entry : rows) {
        engine::Sprite* button = entry.first;
        auto action = entry.second;
        ButtonTable::Row& row = m_buttons.addScaled(button, 1, kPressedScale, [this, button, action] {
            playClickSound();
            // Cleared before the action runs, so that no main button answers again during the fade
            // to the next scene.
            if (button == m_play) m_menuActive = false;
            (this->*action)();
        });
        // Asked again through the lambda, so clearing m_menuActive silences all four rows without
        // touching the table.
        row.when = [this] { return m_menuActive; };
        row.answersHidden = button == m_facebook;
    }
}

// They answer once the fan is open.
void StartScene::addFanButtons() {
    const std::pair<engine::Sprite*, void (StartScene::*)()> rows[] = {
        {m_music, &StartScene::onMusic},
        {m_sound, &StartScene::onSound},
        {m_rate, &StartScene::onRate},
    };
    for (const auto& entry : rows) {
        auto action = entry.second;
        ButtonTable::Row& row = m_buttons.addScaled(entry.first, 1, kPressedScale, [this, action] {
            // The click comes before the action and follows the old setting: switching the sound
            // off still clicks, switching it on is silent.
            playClickSound();
            (this->*action)();
        });
        // The rows stay in the table when the fan folds; this flag alone keeps the folded buttons
        // from answering.
        row.active = [this] { return m_settingsOpen; };
    }
}

void StartScene::onPlay() {
    auto& director = engine::Director::instance();
    if (PlayerProgress().get(StoreKeys::kLockNum) == 0) {
        // Stored before the scene changes, so the next tap on play takes the other branch and
        // opens the map.
        PlayerProgress().set(StoreKeys::kLockNum, 1);
        SDKUtil::getInstance()->addUserEvent("start_level", "0");
        director.replaceSceneWithFade(GameScene::createScene(Mode_Survival, 1, {}, Dragon_Blue, 0),
                                      kFadeTime);
    } else {
        director.replaceSceneWithFade(LevelScene::createScene(), kFadeTime);
    }
}

void StartScene::onFacebookLogin() {
    FacebookMgr* social = FacebookMgr::GetInstance();
    if (social->IsLogin())
        social->Logout();
    else
        social->Login();
}

void StartScene::onMore() { SDKUtil::getInstance()->addADmengEvent("MORE"); }

void StartScene::onRate() { SDKUtil::getInstance()->addADmengEvent("RATE"); }

void StartScene::onSetting() {
    // openFan moves the buttons by distances relative to where they are, so it must start from the
    // folded position; a tap in mid-movement would leave them in the wrong place.
    if (isFanMoving()) return;
    if (m_settingsOpen)
        closeFan();
    else
        openFan();
}

bool StartScene::isFanMoving() const {
    // The three buttons are made together, so a null m_rate means that none exists yet and nothing
    // can be moving.
    if (!m_rate) return false;
    for (const engine::Sprite* button : {m_rate, m_music, m_sound})
        if (button->runningActionCount() > 0) return true;
    return false;
}

engine::Sprite* StartScene::addSmallButton(const char* picture, const char* name) {
    auto* button = engine::Sprite::createWithPicture(picture);
    button->setName(name);
    // Position, scale, opacity and rotation match the pose in which closeFan leaves the buttons,
    // so the first opening looks like the later ones.
    button->setPosition(m_setting->position());
    button->setScale(kFoldedScale);
    button->setOpacity(0);
    button->setRotation(kFoldedRotation);
    m_panel1->addChild(button);
    return button;
}

engine::Sprite* StartScene::addCross(engine::Sprite* button, bool shown) {
    auto* cross = engine::Sprite::createWithPicture("xflag.png");
    engine::Size size = cross->contentSize();
    // Puts the cross into the lower right corner of the button, its edges flush with the button's.
    cross->setPosition(button->contentSize().width - size.width / 2, size.height / 2);
    cross->setVisible(shown);
    // Lets the cross fade in and out with its button; without it the cross would stay visible on a
    // folded one.
    button->setCascadeOpacity(true);
    button->addChild(cross);
    return cross;
}

void StartScene::createSmallButtons() {
    m_rate = addSmallButton("hp_btnstar.png", "rate");
    m_music = addSmallButton("hp_btnmusic.png", "music");
    m_sound = addSmallButton("hp_btnsound.png", "sound");
    // The crosses take the current settings here; later only onMusic and onSound change them.
    m_musicCross = addCross(m_music, !m_musicOn);
    m_soundCross = addCross(m_sound, !m_soundOn);
    addFanButtons();
}

void StartScene::openFan() {
    if (!m_rate) createSmallButtons();
    m_setting->runAction(engine::RotateTo::create(kFanTime, kSettingsTurn));
    const std::array<engine::Sprite*, 3> fan{m_rate, m_music, m_sound};
    // Each button overshoots by kFanSettle and comes back: rate goes 150 left, then 10 right, and
    // rests 140 from the settings button; music rests at 270 and sound at 400.
    for (std::size_t i = 0; i < fan.size(); ++i) {
        auto* out = engine::Spawn::create(
            {engine::MoveBy::create(kFanTime, {-kFanDistances[i], 0}), engine::ScaleTo::create(kFanTime, 1),
             engine::RotateTo::create(kFanTime, 0), engine::FadeIn::create(kFanTime)});
        auto* settle = engine::MoveBy::create(kFanSettleTime, {kFanSettle, 0});
        // The small buttons answer once the first of them has arrived.
        engine::TimedAction* opened =
            fan[i] == m_rate ? engine::Callback::create([this] { m_settingsOpen = true; }) : nullptr;
        fan[i]->runAction(engine::Sequence::create({out, settle, opened}));
    }
}

void StartScene::closeFan() {
    // Cleared at the start of the folding, whereas opening sets it only after 0.2 + 0.05 s, so the
    // small buttons never answer while they move.
    m_settingsOpen = false;
    m_setting->runAction(engine::RotateTo::create(kFanTime, 0));
    for (engine::Sprite* button : {m_rate, m_music, m_sound}) {
        auto* settle = engine::MoveBy::create(kFanSettleTime, {-kFanSettle, 0});
        // Returns to an absolute position, so the small outward move before it leaves no offset
        // for the next opening.
        auto* back = engine::Spawn::create({engine::MoveTo::create(kFanTime, m_setting->position()),
                                            engine::ScaleTo::create(kFanTime, kFoldedScale),
                                            engine::RotateTo::create(kFanTime, kFoldedRotation),
                                            engine::FadeOut::create(kFanTime)});
        button->runAction(engine::Sequence::create({settle, back}));
    }
}

void StartScene::onMusic() {
    auto& audio = engine::Audio::instance();
    if (!m_musicOn) {
        if (m_musicCross) m_musicCross->setVisible(false);
        // Merely paused, the track goes on where it stopped.
        audio.resumeMusic();
        // When the screen began with music off, init started no track and there is nothing to
        // resume, so the track is started from its beginning.
        if (!audio.isMusicPlaying()) audio.playMusic(kMenuMusic, true);
        m_musicOn = true;
    } else {
        if (m_musicCross) m_musicCross->setVisible(true);
        audio.pauseMusic();
        m_musicOn = false;
    }
    PlayerProgress().set(StoreKeys::kMusicOn, m_musicOn);
}

void StartScene::onSound() {
    m_soundOn = !m_soundOn;
    if (m_soundCross) m_soundCross->setVisible(!m_soundOn);
    PlayerProgress().set(StoreKeys::kSoundOn, m_soundOn);
}

void StartScene::playClickSound() {
    if (m_soundOn) engine::Audio::instance().playEffect(kClickSound);
}

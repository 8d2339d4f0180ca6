/*
 * Builds the list of assets for the generator: pictures, screen layouts, armatures, particle
 * effects, sounds and a font, one row for each. assetTable() makes an empty vector and hands it to
 * the section functions in a fixed order; they append rows through frame, file, sound, a local
 * helper or push_back directly. A row joins an output path and an optional atlas frame name with a
 * look made by the painter, layout, armature or sound classes. Rows of one atlas can come from
 * several sections, so they are not always neighbours and have to be gathered by path. Names,
 * codes and counts taken from rules keep the table in step with the game's own tables.
 */
#include "asset_table.h"

#include <cstdio>
#include <string>

#include "bubble_painter.h"
#include "button_painter.h"
#include "caption_painter.h"
#include "composer.h"
#include "dragon_armatures.h"
#include "dragon_painter.h"
#include "draw.h"
#include "effect_armatures.h"
#include "effect_painter.h"
#include "egg_layouts.h"
#include "egg_painter.h"
#include "hud_painter.h"
#include "map_geometry.h"
#include "palette.h"
#include "panel_painter.h"
#include "popup_layouts.h"
#include "prop_armatures.h"
#include "prop_painter.h"
#include "rules/bonus_items.h"
#include "rules/bubble_looks.h"
#include "scene_painter.h"
#include "screen_layouts.h"
#include "sound_recipes.h"

namespace {
using Icon = ButtonPainter::Icon;
using Digits = CaptionPainter::DigitStyle;
using Table = std::vector<Asset>;
using SR = SoundRecipes;

// An atlas is known only by this path: frames pushed with the same string belong together.
// Changing a string here moves all frames that use the constant, while a frame moves alone when
// its call names another constant.
const std::string kGame = "images/pic1.plist";
const std::string kMap = "images/pic2.plist";
// Filled from three sections: boardFrames adds rotatelight.png, hudFrames adds rightframe.png and
// digitFrames adds the digits. Removing one of those sections therefore also changes this atlas.
const std::string kDigits = "images/pic3.plist";
const std::string kTarget = "images/mission.plist";
const std::string kPopup = "images/pop.plist";
const std::string kLoading = "loading/loading.plist";

// Accent colours shared by the sections below, so buttons, captions and ribbons that name the same
// constant change together. Colours used in one place, and the grey of the muted buttons, are
// written out at the call instead.
const Rgb kGreen = Rgb::hex(0x45B83A), kBlue = Rgb::hex(0x2F7DE1), kOrange = Rgb::hex(0xF28C28);
const Rgb kRed = Rgb::hex(0xE0433A), kPurple = Rgb::hex(0x9450D0), kGold = palette::kGold;
const Rgb kCream = Rgb::hex(0xFFF6D0), kInk = palette::kInk;

// Puts one int into a printf format and returns the text. The format must take exactly one int,
// since the compiler cannot check it through the parameter. "can%02d.png" with 3 gives can03.png,
// while "white%d.png" with 7 gives white7.png without padding. A result longer than 47 characters
// would be cut by snprintf, not overflow the buffer.
std::string numbered(const char* format, int n) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, format, n);
    return buffer;
}

// Appends a picture that goes into an atlas: the atlas path becomes the row's path and the name
// its frame. The size is in whole units, width first. Nothing here looks for a name already used
// in the same atlas, so keeping names unique is up to the callers.
void frame(Table& t, const std::string& atlas, std::string name, int w, int h, Paint paint) {
    t.push_back({atlas, std::move(name), Picture{{w, h}, std::move(paint)}});
}

// Appends a picture that is a file of its own. The empty frame name is what tells such a row from
// an atlas frame, so the path must be the full relative path with its extension.
void file(Table& t, std::string path, int w, int h, Paint paint) {
    t.push_back({std::move(path), "", Picture{{w, h}, std::move(paint)}});
}

// Gives the headline captions one common style: a shaded variant of the colour, the colour itself
// and the ink colour are passed on together. It returns only a Paint; the size comes from the
// frame call around it, so a longer text may need a wider frame there.
Paint caption(const std::string& text, Rgb colour) {
    return CaptionPainter::caption(text, colour.shade(0.55), colour, kInk);
}

// Adds what is seen on the board: bubbles, the pictures that exist once per colour or per dragon,
// light effects, praise words and tutorial notes. The loops run over ranges from rules, so a new
// colour or dragon type there adds rows here, provided the palette tables have an entry for it.
void boardFrames(Table& t) {
    // Every code the game shows by its own picture.
    for (const rules::BubbleLook& look : rules::kBubbleLooks) {
        // A look with an animation gets no still frame. The other looks cover a range of codes
        // with both ends included, so one with first 3 and last 5 would add three frames, for
        // codes 3, 4 and 5.
        if (look.animation) continue;
        for (int code = look.first; code <= look.last; ++code)
            frame(t, kGame, rules::bubblePicture(code), 76, 76, BubblePainter::ball(code));
    }
    // Colours are used from kFirstColor to kLastColor with both ends included, and the file names
    // carry the colour number itself, padded to two digits.
    for (int c = rules::kFirstColor; c <= rules::kLastColor; ++c) {
        // The palette counts from zero, so colour 1 reads entry 0. kFirstColor must therefore be
        // at least 1, and kBubble needs an entry for each colour up to kLastColor.
        Rgb colour = palette::kBubble[c - 1];
        frame(t, kGame, numbered("aiming%02d.png", c), 40, 40, BubblePainter::aimDot(c));
        frame(t, kGame, numbered("can%02d.png", c), 120, 130, HudPainter::can(colour));
        frame(t, kGame, numbered("magiccircle%02d.png", c), 110, 110, EffectPainter::ring(colour));
        frame(t, kGame, numbered("magiclight%02d.png", c), 240, 70, EffectPainter::beam(colour));
    }
    // Dragon types count from 1 in this loop and in the file names, but from 0 in
    // palette::kDragon, hence d - 1. The loops in targetFrames and armatureFiles count from 0
    // instead.
    for (int d = 1; d <= rules::kDragonTypes; ++d) {
        frame(t, kGame, rules::dragonFacePicture(d), 50, 45,
              DragonPainter::frontHead(palette::kDragon[d - 1], DragonPainter::Eyes::Open));
        // Takes every second bubble colour: d = 1 reads entry 1, d = 2 entry 3 and d = 3 entry 5.
        // The bubble palette must hold at least twice as many entries as there are dragon types.
        frame(t, kGame, numbered("fall_light%02d.png", d), 130, 200,
              EffectPainter::flash(palette::kBubble[d * 2 - 1]));
    }
    // Has the same 120 by 130 size as the coloured can frames above, so the two line up when one
    // is placed over the other. Change both sizes together.
    frame(t, kGame, "canback.png", 120, 130, HudPainter::canBack());
    frame(t, kGame, "topframe.png", 810, 42, HudPainter::plank(palette::kWood));
    frame(t, kGame, "clearlight04.png", 60, 60, EffectPainter::glow(palette::kWhite, 0.9));
    frame(t, kGame, "egglight.png", 120, 120, EffectPainter::rays(kGold, 10));
    frame(t, kGame, "bluestoneclear01.png", 100, 100, EffectPainter::shards(Rgb::hex(0x4A86E8)));
    frame(t, kGame, "bluestoneclear02.png", 60, 60, EffectPainter::glow(Rgb::hex(0x9FD4FF), 0.8));
    frame(t, kGame, "fingerlight.png", 180, 180, EffectPainter::ring(Rgb::hex(0xFF8AC8)));
    // The frame name is only a key, and the word that is drawn comes from the caption text. The
    // two need not be spelled alike, and a changed name has to be changed wherever the frame is
    // looked up.
    frame(t, kGame, "nice.png", 600, 160, caption("NICE!", kGreen));
    frame(t, kGame, "fatastic.png", 600, 160, caption("FANTASTIC!", kBlue));
    frame(t, kGame, "excelent.png", 600, 160, caption("EXCELLENT!", kPurple));
    frame(t, kGame, "wonderful.png", 600, 160, caption("WONDERFUL!", kOrange));
    // Goes into the digits atlas, unlike its neighbours. The number of rays is a named constant of
    // EffectPainter rather than a literal as in egglight.png, so code that depends on the spacing
    // of the rays can use the same value.
    frame(t, kDigits, "rotatelight.png", 600, 600,
          EffectPainter::rays(Rgb::hex(0xFFF0A0), EffectPainter::kRotateLightRays));
    frame(t, kGame, "itemunlock.png", 500, 120, PanelPainter::ribbon("NEW DRAGON!", kRed));
    frame(t, kGame, "skill_green.png", 560, 64, CaptionPainter::note("Its skill loads a light bomb"));
    frame(t, kGame, "skill_pink.png", 560, 64, CaptionPainter::note("Its skill: scratch bubbles down"));
    // What each tutorial step asks for, and the unlock overlay's way on.
    const std::pair<const char*, const char*> notes[] = {
        {"caption_aim.png", "Drag to aim, lift to shoot"},
        {"caption_free.png", "Free the trapped dragon"},
        {"caption_egg.png", "Tap the egg when it is full"},
        {"caption_swap.png", "Tap to swap your two bubbles"},
        {"caption_wall.png", "Bank a shot off the wall"},
        {"caption_item.png", "Tap the bonus item to load it"},
        {"caption_colour.png", "The colour ball bursts any colour"},
        {"caption_tap.png", "Tap to continue"},
    };
    // The notes share one size, so a step can change its text without moving anything. A longer
    // sentence has to fit the same 460 units.
    for (const auto& [name, text] : notes) frame(t, kGame, name, 460, 64, CaptionPainter::note(text));
}

// Adds the frames around the board: the top bar with its counters, the ground, the cannon's parts,
// the skill egg and the side pillar. These are fixed drawings with no loop over the rules tables.
void hudFrames(Table& t) {
    // The same blue is written out again for maptopbar.png in mapFrames; change both if the two
    // bars are to stay alike.
    frame(t, kGame, "gametopbar.png", 800, 120, HudPainter::plank(Rgb::hex(0x3B5BA8)));
    frame(t, kGame, "levelframe.png", 170, 64, HudPainter::counterFrame());
    // The word ends close to the level's number, which stands to its right.
    frame(t, kGame, "fontlevel.png", 170, 44, Draw::inset(caption("LEVEL", kGold), 40, 0, 0, 0));
    frame(t, kGame, "gamefontscore.png", 130, 36, caption("SCORE", kGold));
    frame(t, kGame, "btnpause.png", 70, 70, ButtonPainter::round(Icon::Pause, kOrange));
    frame(t, kGame, "alertline.png", 360, 12, HudPainter::alertLine());
    frame(t, kGame, "gamebottombar.png", 720, 210, HudPainter::bottomBar());
    frame(t, kGame, "ground01.png", 720, 420, HudPainter::ground(Rgb::hex(0xC8B04A), Rgb::hex(0x9A6A3A)));
    frame(t, kGame, "ground02.png", 720, 420, HudPainter::ground(Rgb::hex(0x62C246), Rgb::hex(0x8A5A30)));
    frame(t, kGame, "groundshadow.png", 160, 40, HudPainter::shadow());
    frame(t, kGame, "xiaodao.png", 110, 60, HudPainter::itemStand());
    frame(t, kGame, "battery01.png", 100, 152, HudPainter::barrel());
    frame(t, kGame, "battery02.png", 150, 100, HudPainter::cannonBase());
    frame(t, kGame, "battery03.png", 130, 149, HudPainter::swapWheel());
    frame(t, kGame, "battery04.png", 100, 100, HudPainter::nextStand());
    frame(t, kGame, "exchange02.png", 70, 70, ButtonPainter::round(Icon::Swap, kGreen));
    // The frame, the charge and the full egg are three drawings of one size, 130 by 160, so they
    // cover each other exactly when stacked at one position. Resizing one alone would shift its
    // outline against the others.
    frame(t, kGame, "dragon_dan1.png", 130, 160, HudPainter::skillEgg(HudPainter::Egg::Frame));
    frame(t, kGame, "dragon_dan2.png", 130, 160, HudPainter::skillEgg(HudPainter::Egg::Charge));
    frame(t, kGame, "dragon_dan3.png", 130, 160, HudPainter::skillEgg(HudPainter::Egg::Full));
    frame(t, kDigits, "rightframe.png", 120, 1000, HudPainter::pillar());
}

// Adds the frames of the map and the menu, which share one atlas: level buttons, stars, dragon
// tags, the coin tag and the round buttons of the settings.
void mapFrames(Table& t) {
    frame(t, kMap, "mapbtn01.png", 110, 110, PanelPainter::mapButton(Rgb::hex(0x8A8F98), true));
    const Rgb open[4] = {kGreen, kBlue, kOrange, kPurple};
    // Number 01 is already taken by the grey button above, so the coloured ones start at 2: i = 0
    // gives mapbtn02.png in green and i = 3 gives mapbtn05.png in purple. A fifth colour would
    // need a larger array and a larger loop bound.
    for (int i = 0; i < 4; ++i)
        frame(t, kMap, numbered("mapbtn%02d.png", i + 2), 110, 110, PanelPainter::mapButton(open[i], false));
    frame(t, kMap, "mapbtnstar1.png", 44, 44, PanelPainter::star(true));
    frame(t, kMap, "mapbtnstar2.png", 44, 44, PanelPainter::star(false));
    // Paints the same open-eyed heads as the face frames in boardFrames, but at 100 by 89 instead
    // of 50 by 45. They are drawn anew at this size and not enlarged from the small frame.
    for (int d = 1; d <= rules::kDragonTypes; ++d) {
        frame(t, kMap, numbered("dragontag%02d.png", d), 100, 89,
              DragonPainter::frontHead(palette::kDragon[d - 1], DragonPainter::Eyes::Open));
    }
    frame(t, kMap, "maptopbar.png", 960, 100, HudPainter::plank(Rgb::hex(0x3B5BA8)));
    // Wide enough that a three-digit balance, written right of its centre, stays inside.
    frame(t, kMap, "mapcointag.png", 330, 70, PanelPainter::coinTag());
    frame(t, kMap, "ms_jingbi.png", 80, 80, PanelPainter::coin());
    frame(t, kMap, "backtomain.png", 150, 80, ButtonPainter::pill("BACK", kOrange, Icon::Back));
    frame(t, kMap, "pop_play.png", 260, 100, ButtonPainter::pill("PLAY", kGreen, Icon::Play));
    frame(t, kMap, "btnsetting.png", 90, 90, ButtonPainter::round(Icon::Gear, kBlue));
    frame(t, kMap, "btnmore.png", 90, 90, ButtonPainter::round(Icon::More, kOrange));
    frame(t, kMap, "btnfacebook.png", 220, 80,
          ButtonPainter::pill("Connect", Rgb::hex(0x3B5998), Icon::Facebook));
    frame(t, kMap, "hp_btnstar.png", 80, 80, ButtonPainter::round(Icon::Star, kGold.shade(-0.2)));
    frame(t, kMap, "hp_btnmusic.png", 80, 80, ButtonPainter::round(Icon::Music, kPurple));
    frame(t, kMap, "hp_btnsound.png", 80, 80, ButtonPainter::round(Icon::Sound, kGreen));
    frame(t, kMap, "xflag.png", 40, 40, ButtonPainter::round(Icon::Cross, kRed));
    // Narrow enough to clear the more button in the corner, even at its pulse.
    frame(t, kMap, "menu_logo.png", 520, 240,
          CaptionPainter::lines("DRAGON RESCUE", "pop the bubbles, free the dragons", kOrange, kInk));
}

// Adds the number glyphs as separate frames, so that text can be put together from pictures. White
// and yellow digits have the same 36 by 48 cell, which keeps the spacing equal when the colour
// changes.
void digitFrames(Table& t) {
    for (int d = 0; d <= 9; ++d) {
        // The characters '0' to '9' are consecutive, so '0' + d is the digit itself: d = 7 draws a
        // 7 into white7.png. The file number and the digit shown are thus the same for 0 to 9.
        frame(t, kDigits, numbered("white%d.png", d), 36, 48,
              CaptionPainter::digit(char('0' + d), Digits::White));
        frame(t, kDigits, numbered("yellow%d.png", d), 36, 48,
              CaptionPainter::digit(char('0' + d), Digits::Yellow));
    }
    // Index 10 continues the white series past the digits and holds the slash, so a caller can
    // reach it with the same name pattern. There is no such frame in the yellow series.
    frame(t, kDigits, "white10.png", 36, 48, CaptionPainter::digit('/', Digits::White));
    // The group mark is 16 wide against 36 for a digit, so a number that contains it must add up
    // the real widths and not count 36 per character.
    frame(t, kDigits, "whitedot.png", 16, 48, CaptionPainter::groupMark(Digits::White));
    frame(t, kDigits, "digits_level.png", 400, 56, CaptionPainter::digitStrip(Digits::Level));
}

// Adds the frames of the target screen: panel, ribbon, dragon medallions and the two kinds of egg
// in whole and broken states.
void targetFrames(Table& t) {
    frame(t, kTarget, "target_panel.png", 660, 1000, PanelPainter::board(palette::kWood));
    frame(t, kTarget, "target_ribbon.png", 460, 110, PanelPainter::ribbon("LEVEL", kBlue));
    frame(t, kTarget, "target_star.png", 100, 100, PanelPainter::star(true));
    frame(t, kTarget, "target_eggnote.png", 520, 44, caption("Tap the egg: a free item!", kOrange));
    const char* names[3] = {"lanlong", "lvlong", "honglong"};
    // Winning levels 5 and 10 brings the green and the pink dragon.
    const char* opensAt[3] = {"", "WIN LV 5", "WIN LV 10"};
    // The names, the opensAt texts and palette::kDragon are read with the same index, so their
    // order must agree. Both local arrays have three entries; a larger kDragonTypes would read
    // past their end unless they grow too. Each dragon gets two medallions of equal size, the
    // second with the flag set and its opensAt text.
    for (int d = 0; d < rules::kDragonTypes; ++d) {
        frame(t, kTarget, std::string(names[d]) + "_xiao_yuan.png", 110, 110,
              DragonPainter::medallion(palette::kDragon[d], false));
        frame(t, kTarget, std::string(names[d]) + "_xiao_hui_yuan.png", 110, 110,
              DragonPainter::medallion(palette::kDragon[d], true, opensAt[d]));
    }
    using Part = EggPainter::Part;
    // The first half is the part of the file name and the second the shape to paint. The suffix
    // crack stands for Crack2, because the caidan_ egg has a single cracked state while the dan_
    // egg has two.
    const std::pair<const char*, Part> parts[4] = {
        {"whole", Part::Whole}, {"top", Part::Top}, {"bottom", Part::Bottom}, {"crack", Part::Crack2}};
    for (const auto& [suffix, part] : parts) {
        frame(t, kTarget, std::string("caidan_") + suffix + ".png", 170, 200,
              EggPainter::egg(kGold, kRed, part));
        // The crack is left out for the dan_ egg, whose two stages get their own numbered frames
        // after the loop. The loop thus adds four caidan_ frames and three dan_ frames, and the
        // two lines below bring the latter to five.
        if (part != Part::Crack2)
            frame(t, kTarget, std::string("dan_") + suffix + ".png", 150, 180,
                  EggPainter::egg(kCream, kBlue, part));
    }
    frame(t, kTarget, "dan_crack1.png", 150, 180, EggPainter::egg(kCream, kBlue, Part::Crack1));
    frame(t, kTarget, "dan_crack2.png", 150, 180, EggPainter::egg(kCream, kBlue, Part::Crack2));
}

// Adds the frames of the pop-up windows: shop, rating, win and lose screens. Buttons are painted
// with their words, so a new wording means a new drawing, and the width given here has to fit it.
void popupFrames(Table& t) {
    frame(t, kPopup, "popbg02.png", 648, 720, PanelPainter::board(palette::kWood));
    frame(t, kPopup, "btnclose.png", 80, 80, ButtonPainter::round(Icon::Close, kRed));
    // Has the same size and icon as btncostoff.png below, so exchanging one for the other changes
    // the colour and moves nothing.
    frame(t, kPopup, "btncost.png", 260, 100, ButtonPainter::pill("", kGreen, Icon::Coin));
    // An offer the player's coins do not reach.
    frame(t, kPopup, "btncostoff.png", 260, 100, ButtonPainter::pill("", Rgb::hex(0x8A8F98), Icon::Coin));
    frame(t, kPopup, "shop_one.png", 220, 40, caption("1 PLAY-ON", kBlue));
    frame(t, kPopup, "shop_three.png", 220, 40, caption("3 PLAY-ONS", kBlue));
    frame(t, kPopup, "btnplayon.png", 260, 100, ButtonPainter::pill("PLAY ON", kGreen, Icon::Play));
    frame(t, kPopup, "btnplus1.png", 40, 40, ButtonPainter::round(Icon::Plus, kGreen));
    frame(t, kPopup, "btnplus2.png", 60, 60, ButtonPainter::round(Icon::Plus, kOrange));
    frame(t, kPopup, "badgedisc.png", 44, 44, ButtonPainter::round(Icon::None, kRed));
    frame(t, kPopup, "btnbuystep02.png", 120, 120, ButtonPainter::round(Icon::Retry, kBlue));
    frame(t, kPopup, "btn_dailyok.png", 220, 90, ButtonPainter::pill("RATE", kGreen, Icon::Star));
    frame(t, kPopup, "btnlater.png", 200, 64, ButtonPainter::pill("LATER", Rgb::hex(0x8A8F98)));
    frame(t, kPopup, "btnmenu.png", 200, 90, ButtonPainter::pill("MENU", kOrange, Icon::Menu));
    frame(t, kPopup, "btnmenu_video.png", 240, 90, ButtonPainter::pill("+5 COINS", kPurple, Icon::Video));
    frame(t, kPopup, "btnretry01.png", 200, 90, ButtonPainter::pill("RETRY", kGreen, Icon::Retry));
    frame(t, kPopup, "btncontinue.png", 200, 90, ButtonPainter::pill("PLAY", kGreen, Icon::Play));
    frame(t, kPopup, "btnnext.png", 200, 90, ButtonPainter::pill("NEXT", kGreen, Icon::Play));
    frame(t, kPopup, "fontitem.png", 400, 80, caption("SHOP", kGold));
    // Shots never run out; the board coming down is what ends a level.
    frame(t, kPopup, "fontoutofmove.png", 520, 120,
          CaptionPainter::lines("LINE REACHED!", "The bubbles came down to the line.", kRed, kInk));
    frame(t, kPopup, "fontrategame.png", 520, 200,
          CaptionPainter::lines("RATE US!", "Like the game? Give it stars!", kGold, kInk));
    frame(t, kPopup, "win_panel.png", 680, 720, PanelPainter::board(Rgb::hex(0xE0A020)));
    frame(t, kPopup, "win_ribbon.png", 520, 120, PanelPainter::ribbon("YOU WIN!", kRed));
    frame(t, kPopup, "win_level.png", 160, 56, caption("LEVEL", kGold));
    frame(t, kPopup, "win_star.png", 130, 125, PanelPainter::star(true));
    // Its top edge stays under the face of the dragon standing behind it.
    frame(t, kPopup, "fail_panel.png", 720, 640,
          Draw::inset(PanelPainter::board(Rgb::hex(0x5A78B0)), 0, 60, 0, 0));
    frame(t, kPopup, "fail_ribbon.png", 520, 120, PanelPainter::ribbon("FAILED", Rgb::hex(0x5A6A80)));
    // The lose screen's words, by how many of the dragons the player freed.
    frame(t, kPopup, "fail_text.png", 560, 120,
          CaptionPainter::lines("So close!", "The bubbles reached the line.", kBlue, kInk));
    // The three fail_text frames are all 560 by 120, so the lose screen can exchange them without
    // a change to its layout.
    frame(t, kPopup, "fail_text_some.png", 560, 120,
          CaptionPainter::lines("Good try!", "Some dragons are still trapped.", kBlue, kInk));
    frame(t, kPopup, "fail_text_none.png", 560, 120,
          CaptionPainter::lines("Keep trying!", "Free the dragons before the line.", kBlue, kInk));
    frame(t, kPopup, "yudi_cloud.png", 240, 120, PanelPainter::cloud());
    frame(t, kPopup, "yudi_drop.png", 16, 26, PanelPainter::drop());
}

void loadingFrames(Table& t) {
    frame(t, kLoading, "loading_bg.png", 4, 320,
          PanelPainter::gradient(Rgb::hex(0x6EC6F5), Rgb::hex(0x2A5FB8)));
    frame(t, kLoading, "loading_logo.png", 560, 220,
          CaptionPainter::lines("DRAGON RESCUE", "a bubble shooter", kOrange, kInk));
    // The bar below is 400 by 28 inside this 420 by 44 frame. Centred, that leaves 10 units at
    // each side and 8 above and below, so the two sizes have to change together.
    frame(t, kLoading, "loading_barbg.png", 420, 44, HudPainter::counterFrame());
    frame(t, kLoading, "loading_bar.png", 400, 28,
          PanelPainter::gradient(Rgb::hex(0xFFF3A0), Rgb::hex(0xFF9A00)));
    frame(t, kLoading, "loading_word.png", 260, 50, caption("LOADING...", palette::kWhite));
    // Shows bubble codes 1, 3 and 5 in the files numbered 1, 2 and 3: i = 2 paints code 3 into
    // loading_ball2.png. BubblePainter draws them as it does the board's own bubbles, at 50 units
    // instead of 76.
    for (int i = 1; i <= 3; ++i)
        frame(t, kLoading, numbered("loading_ball%d.png", i), 50, 50, BubblePainter::ball(i * 2 - 1));
}

// Adds pictures that stay files of their own outside the atlases: map pages, backgrounds,
// full-screen effects, bonus items and particle textures. The extension is part of the path, and
// some of these are jpg.
void pictureFiles(Table& t) {
    using Scenery = ScenePainter::Scenery;
    file(t, "map/map.jpg", 400, 1920, ScenePainter::mapPage());
    file(t, "map/mapedge.png", 400, 300, ScenePainter::mapEdge());
    // Size and position both come from MapGeometry, so moving the last button moves the drawing
    // with it. The first argument is that button's y less kEndBelowLast. The int casts drop a
    // fraction, so sizes that are not whole would lose part of a unit.
    file(t, "map/mapend.png", int(MapGeometry::kEndWidth), int(MapGeometry::kEndHeight),
         ScenePainter::mapEnd(MapGeometry::lastButton().y - MapGeometry::kEndBelowLast,
                              MapGeometry::lastButton()));
    // Scenery is filled by position: five colours, then a flag and a number. The flag is set only
    // for bgGame3, and the number differs in each of the four landscapes. Exchanging two colours
    // still compiles, so keep the order of the struct.
    file(t, "map/bgGame1.jpg", 720, 1280,
         ScenePainter::landscape(Scenery{Rgb::hex(0x5AB4F0), Rgb::hex(0xCFEFFF), Rgb::hex(0x7CC86A),
                                         Rgb::hex(0x4FA845), Rgb::hex(0xFFF2A0), false, 1}));
    file(t, "map/bgGame2.jpg", 720, 1280,
         ScenePainter::landscape(Scenery{Rgb::hex(0xF08A5A), Rgb::hex(0xFFE0A0), Rgb::hex(0xB07A9A),
                                         Rgb::hex(0x7A5A8A), Rgb::hex(0xFFD060), false, 2}));
    file(t, "map/bgGame3.jpg", 720, 1280,
         ScenePainter::landscape(Scenery{Rgb::hex(0x1A2150), Rgb::hex(0x5A4A9A), Rgb::hex(0x3A4A7A),
                                         Rgb::hex(0x2A3A5A), Rgb::hex(0xE8ECFF), true, 3}));
    file(t, "map/menubg.jpg", 960, 1280,
         ScenePainter::landscape(Scenery{Rgb::hex(0x4AA8F0), Rgb::hex(0xBFE8FF), Rgb::hex(0x8AD070),
                                         Rgb::hex(0x58B048), Rgb::hex(0xFFF6B0), false, 4}));
    file(t, "map/deepsoil.png", 720, 320, HudPainter::deepSoil());
    file(t, "map/redalert.png", 800, 1280, EffectPainter::vignette(Rgb::hex(0xFF2020)));
    file(t, "map/buylife_light.png", 200, 200, EffectPainter::glow(kGold, 0.9));
    file(t, "map/guidebox.png", 100, 200, EffectPainter::box(palette::kWhite));
    file(t, "map/diban.png", 660, 480, PanelPainter::board(palette::kWood));
    file(t, "map/give_up.png", 560, 200,
         CaptionPainter::lines("PAUSED", "Leave now and this level is lost.", kGold, kInk));
    file(t, "map/btn_video.png", 220, 90, ButtonPainter::pill("FREE", kPurple, Icon::Video));
    // The item's number chooses both the path and the drawing. bonusItemPicture has to give the
    // whole path including its folder, because file adds nothing to it.
    for (const rules::BonusItem& item : rules::kBonusItems)
        file(t, rules::bonusItemPicture(item.number), 80, 80, PropPainter::item(item.number));
    // The particle textures lie in the same folders as the plists added by particleFiles, which
    // name them without a folder. Moving or renaming one means changing the texture field there.
    file(t, "particle/star.png", 32, 32, EffectPainter::sparkle(kGold));
    file(t, "particle/glow.png", 32, 32, EffectPainter::glow(Rgb::hex(0x9FE8FF), 1));
    file(t, "Default/defaultParticle.png", 32, 32, EffectPainter::glow(palette::kWhite, 1));
}

// Adds the screen layouts. The Layout held in the row decides how it is treated, and the frame
// name stays empty because a layout is never part of an atlas.
void layoutFiles(Table& t) {
    t.push_back({"loading/loading.csb", "", ScreenLayouts::loading()});
    t.push_back({"csb/MenuScene.csb", "", ScreenLayouts::menu()});
    t.push_back({"csb/MapLayer.csb", "", ScreenLayouts::map()});
    t.push_back({"csb/TargetLayer.csb", "", PopupLayouts::target()});
    t.push_back({"csb/SuccessLayer.csb", "", PopupLayouts::success()});
    t.push_back({"csb/FailLayer.csb", "", PopupLayouts::fail()});
    t.push_back({"csb/dan.csb", "", EggLayouts::tutorialEgg()});
    t.push_back({"csb/caidan.csb", "", EggLayouts::luckyEgg()});
    t.push_back({"csb/yudi.csb", "", EggLayouts::rain()});
}

void armatureFiles(Table& t) {
    // Files an armature under its own name, used for both the folder and the file: a design called
    // hand gives animation/hand/hand.ExportJson. The path is built before the design is moved into
    // the row, since the move may leave the name empty.
    auto add = [&t](Armature design) {
        std::string path = "animation/" + design.name + "/" + design.name + ".ExportJson";
        t.push_back({path, "", std::move(design)});
    };
    // These names are keys for armatures and are spelled apart from those in targetFrames and from
    // the front names below, for instance lv_long here against lvlong there. Do not merge the
    // lists. The index is the dragon type counted from zero, as in palette::kDragon.
    const char* side[3] = {"lanlong", "lv_long", "honglong"};
    // The game stands the green companion 100 units further left and 20 higher than the blue
    // one, mirrored at scale (-0.43, 0.5): its drawing makes up for that, beside the cannon.
    const Vec sideStand[3] = {{}, {-100 / 0.43, -20 / 0.5}, {}};
    const char* front[3] = {"lanlong_zhengmian", "lvlong_zhengmian", "honglong_zhengmian"};
    for (int d = 0; d < rules::kDragonTypes; ++d) {
        // sideStand is in the drawing's own units, before the game scales it. For d = 1, -100 /
        // 0.43 is about -232.6, and the scale of -0.43 turns that into 100 to the right; -20 / 0.5
        // is -40, which 0.5 turns into 20 down. Both cancel the game's shift. A change of that
        // scale needs the same change here.
        add(DragonArmatures::side(side[d], palette::kDragon[d], sideStand[d]));
        add(DragonArmatures::front(front[d], palette::kDragon[d]));
        // The name comes from the rules table and not from a local array, so the armature is
        // always filed under the name that table holds.
        add(DragonArmatures::trapped(rules::kTrappedDragonAnimations[d], palette::kDragon[d]));
    }
    // The elements of an initializer list are const, so the loop takes each design by value and
    // the move in its body uses up that copy. A reference to the element could not be moved from
    // and would copy at the call.
    for (Armature design : {EffectArmatures::buttonGlow(), EffectArmatures::muzzle(),
                            EffectArmatures::glassBreak(), EffectArmatures::pop(), EffectArmatures::thunder(),
                            EffectArmatures::explosion(), PropArmatures::blueStone(), PropArmatures::magic(),
                            PropArmatures::fireBomb(), PropArmatures::lightBomb(), PropArmatures::hand(),
                            PropArmatures::skip(), PropArmatures::scenery()}) {
        add(std::move(design));
    }
}

// Adds the particle effects. Designated initializers must follow the order of the fields in
// Particles, and a field left out keeps its default, so each effect lists only what sets it apart.
void particleFiles(Table& t) {
    // A short burst: 0.25 at a rate of 200 emits 50 particles, exactly maxParticles. Raising the
    // duration or the rate alone would run into that limit.
    t.push_back({"particle/starpopping.plist", "",
                 Particles{.texture = "star.png",
                           .maxParticles = 50,
                           .duration = 0.25,
                           .emissionRate = 200,
                           .life = {0.9, 0.3},
                           .speed = {320, 120},
                           .gravity = {0, -400},
                           .startSize = {36, 12},
                           .spin = {0, 180},
                           .endColor = {255, 200, 60, 0}}});
    // A steady stream: a rate of 60 with a life of 0.4 keeps about 24 particles alive at once,
    // below the limit of 40. A longer life or a higher rate needs that limit checked again.
    t.push_back({"particle/pappao_1.plist", "",
                 Particles{.texture = "glow.png",
                           .maxParticles = 40,
                           .emissionRate = 60,
                           .life = {0.4, 0.1},
                           .speed = {20, 10},
                           .positionVar = {4, 4},
                           .startColor = {160, 240, 255, 255}}});
    t.push_back({"Default/defaultParticle.plist", "",
                 Particles{.texture = "defaultParticle.png",
                           .maxParticles = 24,
                           .emissionRate = 12,
                           .life = {1.2, 0.4},
                           .angle = {90, 60},
                           .speed = {20, 10},
                           .positionVar = {16, 16},
                           .startSize = {14, 6},
                           .endSize = {4, 2},
                           .startColor = {255, 255, 160, 255}}});
}

// Puts a sound under music/, whether it is an effect or a tune. The name must bring its own
// extension, because pauseout.wav differs from the others.
void sound(Table& t, const std::string& name, Sound design) {
    t.push_back({"music/" + name, "", std::move(design)});
}

// Describes the effects as recipes: sweeps, noise and note lists, alone or layered with mix. A
// part wrapped in later carries its own offset, which is how one effect gets several strokes.
void effectSounds(Table& t) {
    sound(t, "clicked.mp3", SR::sweep(Wave::Square, 1400, 900, 0.05, 30));
    sound(t, "pop.mp3",
          SR::mix({SR::sweep(Wave::Sine, 300, 900, 0.14, 10), SR::noise(0.03, 6000, 1500, 60)}));
    sound(t, "pauseout.wav", SR::sweep(Wave::Sine, 500, 1000, 0.12, 12));
    sound(t, "shot.mp3", SR::mix({SR::noise(0.28, 3500, 400, 9), SR::sweep(Wave::Sine, 420, 160, 0.2, 10)}));
    sound(
        t, "dock.mp3",
        SR::mix({SR::sweep(Wave::Sine, 950, 620, 0.16, 10), SR::sweep(Wave::Triangle, 220, 180, 0.12, 14)}));
    // The offset of 0.07 is slightly more than the 0.06 given to the sweeps, so the second follows
    // the first and does not lie on top of it. Lengthening the sweeps means raising the offset
    // too.
    sound(t, "change.mp3",
          SR::mix({SR::sweep(Wave::Sine, 600, 700, 0.06, 20),
                   SR::later(SR::sweep(Wave::Sine, 900, 1000, 0.06, 20), 0.07)}));
    sound(t, "breaking.mp3",
          SR::mix({SR::sweep(Wave::Sine, 700, 1500, 0.12, 12), SR::noise(0.06, 8000, 2500, 40)}));
    sound(t, "through.mp3",
          SR::mix({SR::noise(0.35, 10000, 3000, 10), SR::notes({98, 102, 105}, 0.02, 0.3, Wave::Sine)}));
    sound(t, "falling.mp3", SR::sweep(Wave::Triangle, 900, 300, 0.35, 4));
    sound(t, "lighting.mp3", SR::notes({91, 96, 100}, 0.04, 0.25, Wave::Sine, 3.01));
    sound(t, "bomb.mp3", SR::mix({SR::noise(0.9, 450, 0, 4), SR::sweep(Wave::Sine, 90, 38, 0.6, 4)}));
    sound(t, "lbomb.mp3", SR::mix({SR::sweep(Wave::Saw, 220, 90, 0.6, 4), SR::noise(0.5, 5000, 1500, 6)}));
    sound(t, "magic.mp3", SR::notes({84, 88, 91, 96, 100}, 0.05, 0.4, Wave::Sine, 2.0));
    sound(t, "magicEgg.mp3",
          SR::mix({SR::sweep(Wave::Sine, 300, 600, 0.1, 10),
                   SR::later(SR::notes({79, 84, 88}, 0.05, 0.3, Wave::Sine, 2.0), 0.08)}));
    sound(t, "bstone.mp3", SR::notes({76, 83, 88}, 0.03, 0.3, Wave::Triangle, 1.5));
    sound(t, "dragon.mp3", SR::mix({SR::sweep(Wave::Saw, 150, 80, 0.8, 2), SR::noise(0.7, 1200, 200, 3)}));
    // The offsets 0, 0.14 and 0.28 are evenly spaced, and each sweep starts and ends higher than
    // the one before.
    sound(t, "pinkdragon.mp3",
          SR::mix({SR::sweep(Wave::Sine, 600, 1600, 0.12, 5),
                   SR::later(SR::sweep(Wave::Sine, 700, 1800, 0.12, 5), 0.14),
                   SR::later(SR::sweep(Wave::Sine, 800, 2000, 0.16, 5), 0.28)}));
    sound(t, "power.mp3", SR::notes({72, 76, 79, 84, 88}, 0.07, 0.5, Wave::Triangle, 2.0));
    sound(t, "useitem.mp3",
          SR::mix({SR::sweep(Wave::Square, 880, 880, 0.07, 15),
                   SR::later(SR::sweep(Wave::Square, 1320, 1320, 0.1, 12), 0.08)}));
    sound(t, "gameitem.mp3", SR::notes({67, 72, 76, 79, 84, 79, 84}, 0.09, 0.4, Wave::Square));
    sound(t, "save.mp3", SR::notes({79, 83, 86, 91}, 0.08, 0.35, Wave::Sine, 2.0));
    sound(t, "rewardcoin.mp3", SR::notes({95, 100, 95, 100, 103}, 0.06, 0.25, Wave::Sine, 3.5));
    sound(t, "no_more_moves.mp3", SR::notes({67, 63}, 0.22, 0.4, Wave::Square));
    sound(t, "lose.mp3", SR::notes({67, 66, 65, 62}, 0.28, 0.45, Wave::Saw));
    sound(t, "dan1.mp3",
          SR::mix({SR::sweep(Wave::Triangle, 260, 200, 0.08, 30),
                   SR::later(SR::sweep(Wave::Triangle, 240, 190, 0.08, 30), 0.18)}));
    sound(t, "dan2.mp3",
          SR::mix({SR::noise(0.12, 4000, 800, 25),
                   SR::later(SR::notes({72, 76, 79, 84}, 0.07, 0.4, Wave::Sine, 2.0), 0.12)}));
    sound(t, "dan3.mp3",
          SR::mix({SR::noise(0.08, 5000, 1000, 40),
                   SR::later(SR::notes({84, 91, 96}, 0.05, 0.35, Wave::Sine, 3.0), 0.06)}));
    // Praise words rise with the size of the group.
    sound(t, "lnice.mp3", SR::notes({72, 76, 79}, 0.08, 0.4, Wave::Triangle, 2.0));
    // The four praise sounds have three, four, five and six notes in this order, and the number
    // after the spacing grows along with them from 0.4 to 0.6. A new word should fit into that
    // row.
    sound(t, "ftstc.mp3", SR::notes({72, 76, 79, 84}, 0.07, 0.45, Wave::Triangle, 2.0));
    sound(t, "excellents.mp3", SR::notes({74, 78, 81, 86, 90}, 0.07, 0.5, Wave::Triangle, 2.0));
    sound(t, "lwonderful.mp3", SR::notes({76, 80, 83, 88, 92, 95}, 0.07, 0.6, Wave::Triangle, 2.0));
}

// Each loop runs over a minute before it comes round, in its own key, tempo and voice.
void musicFiles(Table& t) {
    using C = Composer::Chord;
    using S = Composer::Section;
    // The letters of the order string pick sections by position, A being the first, so a letter
    // beyond the last section must not appear. Each section pairs four chords with four patterns
    // of eight characters. Counted as four beats to a chord, the eight letters make 128 beats,
    // about 77 seconds at tempo 100.
    Composer::Piece title{100,
                          {S{{C{60, false}, C{55, false}, C{57, true}, C{53, false}},
                             {"0.1.2.12", "2.1.0...", "0.1.2.34", "3.2.1.0."}},
                           S{{C{53, false}, C{55, false}, C{52, true}, C{57, true}},
                             {"2.3.4.3.", "21.0.1..", "2.3.4.32", "1..0...."},
                             true,
                             true},
                           S{{C{57, true}, C{53, false}, C{60, false}, C{55, false}},
                             {"4...3...", "2...1...", "0.1.2...", "........"},
                             false,
                             true},
                           S{{C{53, false}, C{55, false}, C{60, false}, C{60, false}},
                             {"01234321", "0.2.4.2.", "3.2.1.2.", "0......."}}},
                          "AABACABD",
                          Wave::Triangle,
                          2.0};
    // Nine letters make 144 beats, about 67 seconds at tempo 128. Section D is section A's chords
    // again with other patterns and an extra last value that the other sections leave at its
    // default.
    Composer::Piece play{128,
                         {S{{C{53, false}, C{60, false}, C{62, true}, C{58, false}},
                            {"2.12.3.2", "1.0.1.2.", "2.12.3.4", "3.2.1..."}},
                          S{{C{58, false}, C{60, false}, C{57, true}, C{62, true}},
                            {"4.3.2.3.", "1.2.3.4.", "3.2.1.0.", "0.1.2..."},
                            true,
                            true},
                          S{{C{62, true}, C{58, false}, C{53, false}, C{60, false}},
                            {"0...2...", "1...3...", "4...2...", "0......."},
                            false,
                            true},
                          S{{C{53, false}, C{60, false}, C{62, true}, C{58, false}},
                            {"2.12.3.4", "4.3.2.1.", "2.12.3.2", "1.0....."},
                            true,
                            false,
                            2}},
                         "AABACBDBA",
                         Wave::Square,
                         0};
    // Ten letters make 160 beats, about 69 seconds at tempo 140. At this tempo, dropping two
    // letters would bring the loop under a minute.
    Composer::Piece game{140,
                         {S{{C{57, true}, C{53, false}, C{60, false}, C{55, false}},
                            {"0230120.", "0.2.3.4.", "4320.1..", "0.1.2.3."}},
                          S{{C{53, false}, C{55, false}, C{52, true}, C{57, true}},
                            {"2.2.3.4.", "4.3.2.1.", "0.0.2.3.", "2..1..0."},
                            true,
                            true},
                          S{{C{62, true}, C{57, true}, C{52, false}, C{57, true}},
                            {"0...1...", "2...3...", "4...3...", "2...1..."},
                            false,
                            true},
                          S{{C{53, false}, C{55, false}, C{57, true}, C{57, true}},
                            {"01230123", "43210123", "0.2.4.2.", "0......."}}},
                         "AABACADBAB",
                         Wave::Triangle,
                         3.0};
    // The two jingles are a Song and not a Piece: two chords and one pattern, with no sections and
    // no order string. compose accepts either type.
    Composer::Song win{150, {C{60, false}, C{55, false}}, "01230123", Wave::Square, 0, false, true};
    Composer::Song lose{96, {C{57, true}, C{52, true}}, "3.2.1.0.", Wave::Triangle, 0, false, true};
    // The variable names differ from the files they fill: title becomes bg.mp3, play becomes
    // playmusic.mp3 and game becomes gamemusic.mp3. Composing happens here, while the table is
    // being built.
    sound(t, "bg.mp3", Composer::compose(title));
    sound(t, "playmusic.mp3", Composer::compose(play));
    sound(t, "gamemusic.mp3", Composer::compose(game));
    sound(t, "success.mp3", Composer::compose(win));
    sound(t, "failure.mp3", Composer::compose(lose));
}
}  // namespace

// Returns a new table at each call, so all painters and recipes are set up again; keep the result
// when it is needed more than once.
std::vector<Asset> assetTable() {
    Table t;
    // The list holds plain function pointers, so each entry must be a void function taking Table&.
    // A new section adds nothing until it is listed here. The order sets the order of the rows,
    // and with it the order of the frames within an atlas.
    for (auto section :
         {boardFrames, hudFrames, mapFrames, digitFrames, targetFrames, popupFrames, loadingFrames,
          pictureFiles, layoutFiles, armatureFiles, particleFiles, effectSounds, musicFiles}) {
        section(t);
    }
    // The font is copied and not drawn: the source is a file name in the fonts folder given to the
    // tool, and the copy gets the neutral name in path. Another typeface needs a change only here,
    // though texts may then take up a different width.
    t.push_back({"fonts/game.ttf", "", FontCopy{"DejaVuSans-Bold.ttf"}});
    return t;
}

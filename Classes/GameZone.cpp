#include "GameZone.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/anim/armature.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/log.h"
#include "utils/Random.h"

namespace {

constexpr const char* kLogTag = "GameZone";
constexpr const char* kLevelFile = "level_data.xml";
constexpr int kDefaultBallCount = 99;
constexpr int kBallCountEntry = 9;
constexpr int kFirstDragonEntry = 5;  // entry 5 + type counts the trapped dragons of that type
constexpr int kRowsShownAboveBottom = 8;
constexpr float kBubbleScale = 1.35f;
// Trapped dragons on the left half look towards the middle.
constexpr float kMirrorX = 525;
// The dragon's picture inside its bubble; a cut-off dragon hides it.
constexpr int kDragonPictureTag = 1;
constexpr const char* kDragonAnimations[] = {"sblue", "sgreen", "spink"};
constexpr int kDragonTypes = 3;

constexpr char kLastLevelCharacter = 'k';

bool isMagic(int code) { return code >= GameZone::kFirstMagic && code <= GameZone::kLastMagic; }

// An empty sprite holding the animation at its centre, playing `animation`.
engine::Armature* addArmature(engine::Sprite* holder, const char* name, int animation) {
    auto* armature = engine::Armature::create(name);
    engine::Size size = holder->contentSize();
    armature->setPosition(size.width / 2, size.height / 2);
    armature->animation().playByIndex(animation);
    holder->addChild(armature);
    return armature;
}

std::string describeCharacter(char c) {
    auto byte = static_cast<unsigned char>(c);
    if (std::isprint(byte)) return std::string("\"") + c + "\"";
    return "byte " + std::to_string(byte);
}

struct LevelSearch {
    const tinyxml2::XMLElement* level = nullptr;  // null when the file does not hold it
    bool malformed = false;
};

// Levels go by their first attribute; an element without one before the level
// means the file is not a level file.
LevelSearch findLevel(const tinyxml2::XMLElement* root, int level) {
    for (const auto* element = root->FirstChildElement(); element; element = element->NextSiblingElement()) {
        const tinyxml2::XMLAttribute* id = element->FirstAttribute();
        if (!id) {
            engine::logTagged(kLogTag, "level %d: <%s> without attributes comes before the level in %s",
                              level, element->Name(), kLevelFile);
            return {nullptr, true};
        }
        int value = 0;
        if (id->QueryIntValue(&value) == tinyxml2::XML_SUCCESS && value == level) return {element, false};
    }
    return {};
}

}  // namespace

GameZone* GameZone::create(GameMode mode, int level, b2World* world) {
    return engine::makeObject<GameZone>(mode, level, world);
}

bool GameZone::init(GameMode mode, int level, b2World* world) {
    return engine::Sprite::init() && initGameZone(mode, level, world);
}

bool GameZone::initGameZone(GameMode mode, int level, b2World* world) {
    m_mode = mode;
    m_level = level;
    m_world = world;
    setName(kNodeName);
    setContentSize({BoardGeometry::kWidth, BoardGeometry::kHeight});
    addCeiling();
    // Flight, falling bubbles and the descent run on it once the level starts.
    scheduleUpdate();
    return dataInitialize();
}

void GameZone::addCeiling() {
    auto* ceiling = engine::Sprite::createWithFrameName("topframe.png");
    ceiling->setScale(1.296296f);
    ceiling->setPosition(BoardGeometry::kWidth / 2, BoardGeometry::kHeight + 13.6111f);
    addChild(ceiling);
}

bool GameZone::dataInitialize() {
    m_counts.fill(0);
    buildColorPermutation();
    auto text = engine::FileUtils::instance().readText(kLevelFile);
    if (!text) {
        engine::logTagged(kLogTag, "level %d: cannot read %s", m_level, kLevelFile);
        return false;
    }
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    document.Parse(text->data(), text->size());
    const tinyxml2::XMLElement* root = document.RootElement();
    if (document.Error() || !root) {
        engine::logTagged(kLogTag, "level %d: %s is not an XML file: %s", m_level, kLevelFile,
                          document.Error() ? document.ErrorStr() : "no root element");
        return false;
    }
    LevelSearch search = findLevel(root, m_level);
    if (search.malformed) return false;
    if (!search.level) {
        engine::logTagged(kLogTag, "level %d is not in %s; the board is empty", m_level, kLevelFile);
        return true;
    }
    readBallCount(search.level);
    int rows = readRows(search.level);
    if (rows == 0) engine::logTagged(kLogTag, "level %d has no rows; the board is empty", m_level);
    m_bottom = std::max(rows - 1, 0);
    m_top = std::max(0, m_bottom - kRowsShownAboveBottom);
    return true;
}

void GameZone::buildColorPermutation() {
    m_colors.fill(0);
    for (int k = 1; k <= kColorCount; ++k) {
        int slot = randomInt() % kColorCount;
        while (m_colors[slot] != 0) slot = randomInt() % kColorCount;
        m_colors[slot] = k;
    }
}

void GameZone::readBallCount(const tinyxml2::XMLElement* levelElement) {
    m_counts[kBallCountEntry] = kDefaultBallCount;
    const tinyxml2::XMLAttribute* balls = levelElement->FirstAttribute()->Next();
    if (!balls) return;
    int count = 0;
    if (balls->QueryIntValue(&count) == tinyxml2::XML_SUCCESS)
        m_counts[kBallCountEntry] = count;
    else
        engine::logTagged(kLogTag, "level %d: the ball count \"%s\" is not a number; %d balls", m_level,
                          balls->Value(), kDefaultBallCount);
}

int GameZone::readRows(const tinyxml2::XMLElement* levelElement) {
    int row = 0;
    for (const auto* line = levelElement->FirstChildElement(); line;
         line = line->NextSiblingElement(), ++row) {
        if (row == BoardGeometry::kRows) {
            engine::logTagged(kLogTag, "level %d row %d: the board has %d rows; the rest is ignored", m_level,
                              row, BoardGeometry::kRows);
            break;
        }
        readRow(row, line->GetText());
    }
    return row;
}

void GameZone::readRow(int row, const char* text) {
    std::size_t length = text ? std::strlen(text) : 0;
    auto columns = static_cast<std::size_t>(BoardGeometry::kColumns);
    if (length < columns)
        engine::logTagged(kLogTag,
                          "level %d row %d: %zu characters instead of %zu; the rest of the row is empty",
                          m_level, row, length, columns);
    else if (length > columns)
        engine::logTagged(kLogTag,
                          "level %d row %d: %zu characters instead of %zu; only the first %zu are read",
                          m_level, row, length, columns, columns);
    for (std::size_t col = 0; col < std::min(length, columns); ++col)
        readCell(row, static_cast<int>(col), text[col]);
}

void GameZone::readCell(int row, int col, char c) {
    if (c < '0' || c > kLastLevelCharacter) {
        engine::logTagged(kLogTag, "level %d row %d: %s in column %d is not a bubble; the cell stays empty",
                          m_level, row, describeCharacter(c).c_str(), col);
        return;
    }
    int value = c - '0';
    if (value == 0) return;
    Cell& target = m_cells[row][col];
    target.code = static_cast<int8_t>(codeOfValue(value));
    target.node = createBubbleNode(target.code, m_geometry.centre(row, col));
}

int GameZone::codeOfValue(int value) const {
    if (value >= 1 && value <= kColorCount) return getColor(value);
    if (isMagic(value)) return getColor(value - kMagicColorOffset) + kMagicColorOffset;
    return value;
}

engine::Node* GameZone::createBubbleNode(int code, engine::Vec2 centre) {
    engine::Node* node = code == kTrappedDragon ? createTrappedDragon(centre) : createBubbleLook(code);
    node->setPosition(centre);
    node->setScale(kBubbleScale);
    addChild(node);
    return node;
}

engine::Node* GameZone::createBubbleLook(int code) {
    engine::Node* node = nullptr;
    if (code == kBlueStone) {
        node = createBlueStone();
    } else if (isMagic(code)) {
        auto* holder = engine::Sprite::create();
        addArmature(holder, "magicagentia", code - kFirstMagic);
        node = holder;
    } else {
        char picture[16];
        std::snprintf(picture, sizeof picture, "ball%02d.png", code);
        node = engine::Sprite::createWithFrameName(picture);
    }
    node->setTag(code);
    return node;
}

// Tagged with its type, which the dragon keeps when it is freed.
engine::Node* GameZone::createTrappedDragon(engine::Vec2 centre) {
    int type = 1 + randomInt() % kDragonTypes;
    ++m_counts[kFirstDragonEntry + type];
    auto* holder = engine::Sprite::create();
    engine::Armature* dragon = addArmature(holder, kDragonAnimations[type - 1], 0);
    dragon->setTag(kDragonPictureTag);
    if (centre.x < kMirrorX) dragon->setScaleX(-1);
    holder->setTag(type);
    return holder;
}

engine::Node* GameZone::createBlueStone() {
    auto* holder = engine::Sprite::create();
    engine::Armature* stone = addArmature(holder, "bluestone", 0);
    // Widened first: ten times a random int does not fit an int.
    stone->animation().gotoFrame(static_cast<float>(10LL * randomInt() % 6));
    return holder;
}

int GameZone::getCount(int i) const { return i >= 0 && i < kCountEntries ? m_counts[i] : 0; }

int GameZone::getColor(int i) const { return i >= 1 && i <= kColorCount ? m_colors[i - 1] : 0; }

bool GameZone::existSameColor(int c) const {
    for (int row = m_bottom; row >= m_top; --row)
        for (int col = 0; col < BoardGeometry::kColumns; ++col) {
            int8_t code = cell(row, col).code;
            if (code == c || (isMagic(code) && code - kMagicColorOffset == c)) return true;
        }
    return false;
}

const GameZone::Cell& GameZone::cell(int row, int col) const {
    static const Cell kEmpty;
    return BoardGeometry::inGrid(row, col) ? m_cells[row][col] : kEmpty;
}

void GameZone::addSoundAndMusicFlag(bool* soundOn, bool* musicOn) {
    m_soundOn = soundOn;
    m_musicOn = musicOn;
}

void GameZone::registerCallbackForGameFrame(engine::Object* target, FrameCallback gameReady,
                                            FrameCallback chapterFinished, FrameCallback outOfBubbles,
                                            FrameCallback callbackToNotificationo,
                                            FrameCallback checkTwoBallsColor, FrameCallback getDragons,
                                            FrameCallback setGameFlag, bool* levelOver) {
    m_frame = {.target = target,
               .gameReady = gameReady,
               .chapterFinished = chapterFinished,
               .outOfBubbles = outOfBubbles,
               .callbackToNotificationo = callbackToNotificationo,
               .checkTwoBallsColor = checkTwoBallsColor,
               .getDragons = getDragons,
               .setGameFlag = setGameFlag};
    m_levelOver = levelOver;
}

engine::Vec2 GameZone::convertToParentSpace(engine::Vec2 p) const {
    engine::Vec2 world = convertToWorldSpace(p);
    return parent() ? parent()->convertToNodeSpace(world) : world;
}

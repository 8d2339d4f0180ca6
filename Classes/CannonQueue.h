#pragma once

#include "AimingLine.h"
#include "CannonAim.h"
#include "QueueColours.h"
#include "engine/render/sprite.h"

class FrameSound;
class GameZone;
namespace engine {
class Armature;
}

// The cannon at the foot of the frame with its two queued bubbles, the swap
// holder and the aiming line: it turns, fires the current bubble into the
// board, swaps and refills the queue, and keeps the queue's colours on the board.
class CannonQueue {
public:
    // The two queued bubbles.
    enum class Slot { Current, Next };

    static constexpr float kShortLine = 450;

    // The cannon, its base and the swap area on the cannon layer, whose parent is the frame;
    // bubbles are sized for the board's scale.
    void build(engine::Node& frame, engine::Node& cannonLayer, GameZone& board, const FrameSound& sound,
               float barHeight, float boardScale);
    // The first levels' tutorial shots need fixed colours.
    void loadFirstQueue(int level);

    // Turns towards a point of the frame; at once when duration is (nearly) 0.
    void turnTowards(engine::Vec2 point, float duration);
    // False when the board refuses the shot; the bubble then stays.
    bool shoot();
    void exchange(float duration);
    // A queued bubble whose colour has gone from the board takes one still on it, in place.
    void recolourStale();
    // A bubble of a colour still on the board, or of the given code, in the slot; a bubble the
    // slot still held is removed.
    engine::Sprite* createBubble(Slot which, engine::Vec2 position);
    engine::Sprite* createBubble(Slot which, engine::Vec2 position, int code);
    // The current bubble becomes the colour ball; a loaded bomb loses its animation.
    void loadColourBall();
    // An animated special bubble takes the cannon's place.
    void loadSpecial(int code);
    // The current bubble leaves the queue, to fall as a bonus ball.
    engine::RefPtr<engine::Sprite> releaseCurrent();

    // A touch of play: aiming from at or above the muzzle, the swap area, the release.
    void resetTouch();
    void aimBegan(engine::Vec2 framePoint);
    void aimMoved(engine::Vec2 framePoint);
    void pressSwap() { m_swapPressed = true; }
    // A release swaps, or shoots when the touch aimed and a shot is left.
    void aimEnded(engine::Vec2 framePoint, engine::Vec2 layerPoint, bool shotLeft);
    // Play stopped under the finger: the aim ends without a shot.
    void cancelAim();
    bool onSwapArea(engine::Vec2 layerPoint) const;

    void initAimingLine();
    void showAimingLine();
    void hideAimingLine();
    void updateAimingLine();
    void setLineLength(float length) { m_lineLength = length; }

    const CannonAim& aim() const { return m_aim; }
    // Where shots start, in the frame's space (the cannon layer slides in before play).
    engine::Vec2 frameShotOrigin() const;
    // In the cannon layer's space, which lies on the frame's once play starts.
    engine::Vec2 shotOrigin() const { return m_shotOrigin; }
    engine::Vec2 nextPosition() const { return m_nextPosition; }
    engine::Sprite* bubble(Slot which) const;
    const engine::Sprite* swapHolder() const { return m_swapHolder; }
    bool isLineShown() const { return m_lineShown; }
    float lineLength() const { return m_lineLength; }
    const AimingLine& aimingLine() const { return m_aimingLine; }

private:
    void addCannon(float barHeight);
    void addSwapArea();
    QueueColours coloursOnBoard() const;
    bool needsRecolour(const engine::Sprite* bubble) const;
    engine::RefPtr<engine::Sprite>& slot(Slot which);
    void moveIntoSlot(engine::Sprite* bubble, engine::Vec2 position, float scale, float duration);
    void turnSwapHolder(float duration);

    // The frame, whose size is the design space; the dots and a loaded special bubble stand on it.
    engine::Node* m_frame = nullptr;
    engine::Node* m_layer = nullptr;
    GameZone* m_board = nullptr;
    const FrameSound* m_sound = nullptr;
    float m_boardScale = 1;

    CannonAim m_aim;
    engine::Vec2 m_shotOrigin;
    engine::Vec2 m_nextPosition;
    engine::RefPtr<engine::Sprite> m_current;
    engine::RefPtr<engine::Sprite> m_next;
    AimingLine m_aimingLine;
    float m_lineLength = kShortLine;
    bool m_lineShown = false;
    // The touch under way.
    bool m_aiming = false;
    bool m_rotating = false;
    bool m_swapPressed = false;

    // Children (or deeper) of the cannon layer.
    engine::Sprite* m_cannon = nullptr;
    engine::Sprite* m_barrel = nullptr;
    engine::Armature* m_cannonLight = nullptr;
    engine::Sprite* m_swapButton = nullptr;
    engine::Sprite* m_swapHolder = nullptr;
};

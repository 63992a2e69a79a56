#pragma once

#include <glm/vec2.hpp>

#include <memory>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Routine.h"

namespace ds {
class GameObject;
class Text;
class UIImage;
}  // namespace ds

namespace game {

// The coin counter. Coins added with animation fly from a screen point into the counter's icon,
// the text counts up as each lands, and the balance is credited when the last one lands.
class CoinsBadge : public ds::Component {
public:
    // Coins in flight per animated add, drawn from kMinCoins..kMaxCoins.
    static constexpr int kMinCoins = 8;
    static constexpr int kMaxCoins = 12;

    // The counter's coin icon, also the look of the flying coins.
    ds::Ref<ds::UIImage> CoinImage;
    ds::Ref<ds::Text> CoinsText;

    // Credits at once.
    ds::AsyncResult<bool> AddCoins(int coins);
    // Credits at once, or after the flight from `startPosition` (screen pixels). The result
    // resolves when the balance has been credited.
    ds::AsyncResult<bool> AddCoins(int coins, bool animate, glm::vec2 startPosition);
    // The same flight for coins the caller has already credited (in one write with whatever
    // they pay for); the counter counts up to the balance and nothing more is credited.
    ds::AsyncResult<bool> ShowCreditedCoins(int coins, glm::vec2 startPosition);
    // The counter shows the balance.
    void OnCoinsChange();
    // Coins of animated adds not credited yet.
    int PendingCoins() const { return pendingCoins; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    struct Flight {
        int coins = 0;
        ds::AsyncResult<bool> result;
        bool credited = false;
        // Credited by the caller before the flight.
        bool paid = false;
    };
    ds::AsyncResult<bool> Fly(int coins, bool animate, glm::vec2 startPosition, bool paid);
    void Land(ds::GameObject& coin, int stepValue, bool last, std::shared_ptr<Flight> flight);
    void Credit(Flight& flight);
    // A copy of the icon under the root canvas at a screen point, scaled to nothing.
    ds::GameObject* SpawnCoin(glm::vec2 startScreen, int index);

    // The icon's place in the root canvas, where the coins fly to.
    glm::vec2 flightTarget{0.0f};

    std::vector<std::shared_ptr<Flight>> flights;
    int pendingCoins = 0;
    ds::Subscription coinsChanged;
};

}  // namespace game

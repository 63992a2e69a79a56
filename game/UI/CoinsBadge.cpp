/*
 * Turns a coin payment into a flight of icon copies and keeps the counter text in step with it.
 * The public calls lead to Fly, which either settles at once through Credit or spawns the coins; a
 * coin's tween ends in Land, and the last Land calls Credit. A shared Flight record ties these
 * steps together and holds the result the caller waits on. OnDestroy also goes through Credit, for
 * flights cut short.
 */
#include "game/UI/CoinsBadge.h"

#include <glm/geometric.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Core/Random.h"
#include "engine/Tween/Ease.h"
#include "engine/Tween/Tweens.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "engine/UI/UIFactory.h"
#include "engine/UI/UIImage.h"
#include "game/Data/ProgressHelper.h"
#include "game/Utils/UIUtils.h"
#include "game/Utils/Vibration.h"

namespace game {

namespace {

// A screen point in the frame of `parent`'s children anchored at its centre.
glm::vec2 ChildPosition(const ds::RectTransform& parent, glm::vec2 screen) {
    // Taking off the rect's centre turns a local point into an offset from a centre anchor: with a
    // rect from (0, 0) to (1000, 500), local (600, 300) becomes (100, 50).
    return parent.ScreenToLocal(screen) - parent.rect().Center();
}

// The widget's size as drawn, in the frame of `parent`'s children.
glm::vec2 DrawnSize(const ds::RectTransform& widget, const ds::RectTransform& parent) {
    // Measuring between corners takes in the scaling of the widget and its parents. Side 0-1
    // counts as the width and 1-2 as the height, so the corner order matters.
    const auto c = widget.ScreenCorners();
    const glm::vec2 a = parent.ScreenToLocal(c[0]);
    return {glm::distance(a, parent.ScreenToLocal(c[1])),
            glm::distance(parent.ScreenToLocal(c[1]), parent.ScreenToLocal(c[2]))};
}

// Copies an image widget's look (picture, colour and its child images) onto `copy`.
void CopyLook(const ds::UIImage& source, ds::UIImage& copy) {
    copy.sprite = source.sprite;
    copy.color = source.color;
    copy.preserveAspect = source.preserveAspect;
    copy.raycastTarget = false;
    const ds::RectTransform* from = source.gameObject().GetComponent<ds::RectTransform>();
    // Ratio of the copy's size to the source's; the floor of 1 avoids dividing by zero. A 50-wide
    // icon copied at 100 gives 2, so a child 20 wide at offset 10 becomes 40 wide at 20.
    const glm::vec2 scale = copy.gameObject().GetComponent<ds::RectTransform>()->sizeDelta /
                            glm::max(from->rect().Size(), glm::vec2(1.0f));
    for (ds::GameObject* child : source.gameObject().children()) {
        const auto* image = child->GetComponent<ds::UIImage>();
        const auto* rect = child->GetComponent<ds::RectTransform>();
        // A child skipped here takes its whole subtree with it.
        if (image == nullptr || rect == nullptr || !child->activeSelf())
            continue;
        ds::UIImage& part = ds::UIFactory::CreateImage(
            copy.gameObject(), child->name(), {0.5f, 0.5f}, rect->rect().Size() * scale,
            image->color, (rect->rect().Center() - from->rect().Center()) * scale);
        CopyLook(*image, part);
    }
}

}  // namespace

void CoinsBadge::Start() {
    // The subscription reports only later changes, so the present balance is shown by hand first.
    OnCoinsChange();
    coinsChanged = ProgressHelper::Instance().OnCoinsChange.Subscribe([this] { OnCoinsChange(); });
}

void CoinsBadge::OnDestroy() {
    // Leaving the scene mid-flight still pays: the coins are credited at once.
    for (const auto& flight : flights) Credit(*flight);
    flights.clear();
}

void CoinsBadge::OnCoinsChange() {
    if (ds::Text* text = CoinsText.get())
        text->text = UIUtils::FormatPrice(ProgressHelper::Instance().Coins());
}

ds::AsyncResult<bool> CoinsBadge::AddCoins(int coins) {
    return AddCoins(coins, false, {});
}

void CoinsBadge::Credit(Flight& flight) {
    // Land and OnDestroy can both reach a flight; the flag makes sure it is paid and resolved
    // once.
    if (flight.credited)
        return;
    flight.credited = true;
    // Taken off before the balance is written, so code reacting to that write no longer sees these
    // coins as pending.
    pendingCoins -= flight.coins;
    // One write of the balance; the counter follows through OnCoinsChange.
    ProgressHelper& progress = ProgressHelper::Instance();
    // A paid flight is already in the balance, so only the text is brought up to it.
    if (flight.paid)
        OnCoinsChange();
    else
        progress.SetCoins(progress.Coins() + flight.coins);
    flight.result.Resolve(true);
}

ds::AsyncResult<bool> CoinsBadge::AddCoins(int coins, bool animate, glm::vec2 startPosition) {
    return Fly(coins, animate, startPosition, false);
}

ds::AsyncResult<bool> CoinsBadge::ShowCreditedCoins(int coins, glm::vec2 startPosition) {
    return Fly(coins, true, startPosition, true);
}

ds::AsyncResult<bool> CoinsBadge::Fly(int coins, bool animate, glm::vec2 startPosition, bool paid) {
    auto flight = std::make_shared<Flight>();
    flight->coins = coins;
    flight->paid = paid;
    pendingCoins += coins;
    ds::UIImage* icon = CoinImage.get();
    ds::Canvas* root = UIUtils::GetRootCanvas();
    // Nothing can fly without an icon or a root canvas. The coins are settled here and the
    // returned result is already resolved.
    if (!animate || icon == nullptr || root == nullptr) {
        Credit(*flight);
        return flight->result;
    }
    flights.push_back(flight);
    const int n = ds::Random::Range(kMinCoins, kMaxCoins + 1);
    // Integer division drops a remainder. 100 coins over 9 pieces on a balance of 500 give a share
    // of 11: the text steps through 500, 511 and so on to 588, then Credit brings it to 600.
    const int share = coins / n;
    // The balance of a paid flight already holds the coins, so they are taken off to find where
    // the count starts.
    const int before = ProgressHelper::Instance().Coins() - (paid ? coins : 0);
    if (paid)
        if (ds::Text* text = CoinsText.get())
            text->text = UIUtils::FormatPrice(before);
    for (int i = 0; i < n; ++i) {
        // Must come before flightTarget is read below, since SpawnCoin refreshes it.
        ds::GameObject* coin = SpawnCoin(startPosition, i);
        if (coin == nullptr)
            continue;
        // The random part spans less than the 0.1 step, so delays rise with the index: coin 2
        // starts at 0.24 to 0.30 s, coin 3 at 0.34 s or later. The coin flagged as last therefore
        // sets off last.
        const float delay = i * 0.1f + ds::Random::Range(0.04f, 0.1f);
        const glm::vec2 target = flightTarget;
        ds::Transform& t = coin->transform();
        const int stepValue = before + i * share;
        const bool last = i == n - 1;
        ds::Tweens::LocalMoveX(t, target.x, 0.3f)
            .SetEase(ds::Ease::OutQuad)
            .SetDelay(delay)
            .OnComplete([this, coin, stepValue, last, flight, alive = Alive()] {
                // The coin hangs under the root canvas and its tween can outlast the badge, so the
                // token is tested before the badge is touched.
                if (!alive.expired())
                    Land(*coin, stepValue, last, flight);
            });
        ds::Tweens::LocalMoveY(t, target.y, 0.3f).SetEase(ds::Ease::OutCubic).SetDelay(delay);
        ds::Tweens::Scale(t, 1.0f, 0.1f).SetEase(ds::Ease::OutCubic).SetDelay(delay);
    }
    return flight->result;
}

ds::GameObject* CoinsBadge::SpawnCoin(glm::vec2 startScreen, int index) {
    ds::UIImage* icon = CoinImage.get();
    ds::Canvas* root = UIUtils::GetRootCanvas();
    auto* rootRect = root ? root->gameObject().GetComponent<ds::RectTransform>() : nullptr;
    auto* iconRect = icon ? icon->gameObject().GetComponent<ds::RectTransform>() : nullptr;
    if (rootRect == nullptr || iconRect == nullptr)
        return nullptr;
    flightTarget = ChildPosition(*rootRect, iconRect->ScreenCenter());
    const glm::vec2 jitter{ds::Random::Range(-0.01f, 0.01f), ds::Random::Range(-0.01f, 0.01f)};
    ds::UIImage& coin =
        ds::UIFactory::CreateImage(root->gameObject(), "FlyingCoin" + std::to_string(index),
                                   {0.5f, 0.5f}, DrawnSize(*iconRect, *rootRect), icon->color,
                                   ChildPosition(*rootRect, startScreen) + jitter);
    CopyLook(*icon, coin);
    coin.transform().SetLocalPosition({coin.transform().localPosition().x,
                                       coin.transform().localPosition().y,
                                       icon->transform().localPosition().z});
    // Keeps the coin unseen until its delay has passed and the scale tween in Fly grows it.
    coin.transform().SetLocalScale(glm::vec3(0.0f));
    return &coin.gameObject();
}

// Runs once per arriving coin: it bumps the icon and the text, removes the coin, and moves the
// count on after the icon's bump.
void CoinsBadge::Land(ds::GameObject& coin, int stepValue, bool last,
                      std::shared_ptr<Flight> flight) {
    if (Vibration::Exists())
        Vibration::Instance().VibrateLow();
    ds::Text* text = CoinsText.get();
    ds::UIImage* icon = CoinImage.get();
    // Landings can come 0.04 s apart while a text bump takes 0.08 s, so the scale may still be
    // enlarged from the coin before.
    if (text != nullptr)
        text->transform().SetLocalScale(glm::vec3(1.0f));
    auto finish = [this, stepValue, last, flight, alive = Alive()] {
        if (alive.expired())
            return;
        if (ds::Text* t = CoinsText.get())
            t->text = UIUtils::FormatPrice(stepValue);
        // The last step value lacks the division's remainder; Credit replaces it with the true
        // balance.
        if (last) {
            Credit(*flight);
            std::erase(flights, flight);
        }
    };
    if (icon != nullptr) {
        ds::Transform& it = icon->transform();
        ds::Tweens::Sequence()
            .Append(ds::Tweens::Scale(it, 1.2f, 0.04f).SetEase(ds::Ease::OutQuad))
            .Append(ds::Tweens::Scale(it, 1.0f, 0.04f).SetEase(ds::Ease::InQuad))
            .AppendCallback(finish)
            .SetLink(*this);
    } else {
        // With no icon to bump, the step is applied at once, so the flight still gets settled.
        finish();
    }
    if (text != nullptr) {
        ds::Transform& tt = text->transform();
        ds::Tweens::Sequence()
            .Insert(0.0, ds::Tweens::Scale(tt, 1.5f, 0.04f).SetEase(ds::Ease::OutQuad))
            .Insert(0.04, ds::Tweens::Scale(tt, 1.0f, 0.04f).SetEase(ds::Ease::InQuad))
            .SetLink(*this);
    }
    ds::GameObject::Destroy(coin);
}

}  // namespace game

#pragma once
// What the withdraw views show alike: a card's value in the player's money, a span of time left and
// the payment-method icons.
#include <memory>
#include <string>

namespace engine {
class Sprite;
}

namespace WithdrawComponent {

class CardCfg;

/// The current currency's symbol and the card's price in it, "0.##" ("$5", "€4.6").
std::string CardPriceText(const CardCfg& card);
/// "1d 01h 01m 01s" from a day on, "01h 02m 05s" from an hour on, else "00m 59s"; whole seconds of
/// the span rounded to the millisecond.
std::string GetTimeText(double milliseconds);
/// The icon "method_{code}" of a payment method.
std::shared_ptr<engine::Sprite> MethodIcon(int payType);
/// The message of a key in the current language.
std::string Message(const std::string& key);

}  // namespace WithdrawComponent

#pragma once
// Which sign is spoken before a number of the abacus presentation: the minus
// once the numbers turn negative (again before every negative number, unless
// it is said only on a change of sign), and the plus when they turn back.
namespace kalvora {

enum class SignVoice { kNone, kPlus, kMinus };

class AbacusVoiceRule {
 public:
  explicit AbacusVoiceRule(bool minusOnSwitchOnly) : minusOnSwitchOnly_(minusOnSwitchOnly) {}

  // At the first number of a question, which itself gets no sign.
  void Reset() { afterMinus_ = false; }
  // For every later number, in order.
  SignVoice VoiceFor(int value);

 private:
  bool minusOnSwitchOnly_;
  bool afterMinus_ = false;
};

}  // namespace kalvora

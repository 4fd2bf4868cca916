#pragma once

#include <QValidator>
#include <string_view>

namespace settings {

// Accepts a keystroke when the text the entry would hold afterwards passes `accept`; a refused keystroke
// leaves the entry as it was.
class KeystrokeValidator final : public QValidator {
  public:
    KeystrokeValidator(bool (*accept)(std::string_view), QObject* parent)
        : QValidator(parent), accept_(accept) {}

    State validate(QString& input, int&) const override {
        return accept_(input.toStdString()) ? Acceptable : Invalid;
    }

  private:
    bool (*accept_)(std::string_view);
};

}  // namespace settings

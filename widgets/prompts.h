#pragma once

#include <QString>

class QWidget;

namespace core_widgets {

// Message boxes and questions, injected so that tests can script the answers and read back which box was
// shown with which words. Every call is modal and returns once the user has answered.
class Prompts {
public:
    enum class Answer { yes, no, cancel };

    virtual ~Prompts() = default;
    virtual void show_info(QWidget* owner, const QString& title, const QString& text) = 0;
    virtual void show_warning(QWidget* owner, const QString& title, const QString& text) = 0;
    virtual void show_error(QWidget* owner, const QString& title, const QString& text) = 0;
    virtual bool ask_yes_no(QWidget* owner, const QString& title, const QString& text) = 0;
    virtual Answer ask_yes_no_cancel(QWidget* owner, const QString& title, const QString& text) = 0;
};

// The real dialogs: Qt message boxes, each in its own nested event loop.
class QtPrompts final : public Prompts {
public:
    void show_info(QWidget* owner, const QString& title, const QString& text) override;
    void show_warning(QWidget* owner, const QString& title, const QString& text) override;
    void show_error(QWidget* owner, const QString& title, const QString& text) override;
    bool ask_yes_no(QWidget* owner, const QString& title, const QString& text) override;
    Answer ask_yes_no_cancel(QWidget* owner, const QString& title, const QString& text) override;
};

}  // namespace core_widgets

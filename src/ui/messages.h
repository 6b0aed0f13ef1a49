#pragma once
// Every message box of the program goes through here: ShowLocalizedMessage picks the text of
// the interface language (`UiLanguage`: 1 Chinese, 0 English), the link's messages carry
// their own caption ("提示" / "Confirm"), and the general error report shows one text.
//
// Boxes are modal to the application but do not block the caller: a message asked for
// inside a timer tick or a receive event must not run a nested event loop under the link's
// state machines. Tests replace the boxes by a sink that records them.
//
// Questions (OK/Cancel, Yes/No) are asked only from a user's click, never from the link's
// ticks, and wait for the answer.

#include <QString>
#include <cstdint>
#include <functional>

#include "presets/preset_hooks.h"

class QWidget;

namespace cantovox {

struct LinkMessage;

class MessageCentre : public LocalizedMessages {
  public:
    // The application title, which every plain message box carries as its caption.
    static QString applicationTitle() { return QStringLiteral("Cantovox "); }

    using Sink = std::function<void(const QString& caption, const QString& text)>;
    // Answers a question: true for OK or Yes.
    using QuestionSink = std::function<bool(const QString& caption, const QString& text)>;
    enum class Buttons { OkCancel, YesNo };

    // `uiLanguage` (UiLanguage) is read at the moment a message is shown; without one the
    // messages are in Chinese, the language at start.
    explicit MessageCentre(const std::int32_t* uiLanguage = nullptr, QWidget* owner = nullptr);
    void setLanguageSource(const std::int32_t* uiLanguage) { uiLanguage_ = uiLanguage; }

    void ShowLocalizedMessage(const QString& chinese, const QString& english) override;
    void ShowErrorReport(const QString& text) override;
    // A message of the device link, with its caption in the current language.
    void showLinkMessage(const LinkMessage& message);

    void setOwner(QWidget* owner) { owner_ = owner; }
    // Instead of message boxes, hand every message to `sink` (tests); an empty sink restores
    // the boxes.
    void setSink(Sink sink) { sink_ = std::move(sink); }

    // Asks `text` under `caption` with two buttons, modal to the owner; true when the answer
    // was OK (or Yes). Closing the box counts as Cancel (or No).
    bool askQuestion(const QString& caption, const QString& text, Buttons buttons);
    // Instead of question boxes, let `sink` answer (tests); empty restores the boxes.
    void setQuestionSink(QuestionSink sink) { questionSink_ = std::move(sink); }
    // UiLanguage is Chinese.
    bool chineseShown() const { return chinese(); }

  private:
    void show(const QString& caption, const QString& text);

    bool chinese() const { return uiLanguage_ == nullptr || *uiLanguage_ == 1; }

    const std::int32_t* uiLanguage_;
    QWidget* owner_;
    Sink sink_;
    QuestionSink questionSink_;
};

}  // namespace cantovox

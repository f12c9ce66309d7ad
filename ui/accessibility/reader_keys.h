// Keys a screen reader may take.
//
// A screen reader on the accessibility bus sees each key before the
// program does and may take it for itself (Orca's KP_Enter, "where am I",
// is one). Qt 6.4's bridge asks the reader's registry about each key, but
// gives up after a tenth of a second and then hands every key it holds to
// the program, also the one the reader took: under load Orca takes longer
// than that, and its KP_Enter clicked "Koniec". So the program asks
// itself, before the bridge sees the key: each key the desktop sends is
// held until the registry has answered for it, and then dropped when the
// reader took it, or handed to the program when it did not, in the order
// the keys came, whatever the order of the answers. There is no timer of
// ours: the registry waits for the reader (and answers "not taken" once
// it gives up on a hung one), and when the registry is gone its pending
// answers come back as errors at once. A key without an answer goes to
// the program, so that no key is lost.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

class QKeyEvent;

namespace falomir::ui {

enum class ReaderAnswer {
    Taken,     // the reader used the key: the program never sees it
    NotTaken,  // the program gets the key
    NoAnswer,  // the registry failed to answer: the program gets the key
};

// The registry's question for a key, as the bridge would ask it.
struct ReaderKeyQuestion {
    std::uint32_t type;  // 0 pressed, 1 released
    std::int32_t keysym;
    std::int32_t keycode;
    std::int32_t modifiers;  // bits by AT-SPI's modifier numbers
    std::int32_t timestamp;  // milliseconds
    QString text;            // the key's name ("Return", "KP_Up") or its text
};

ReaderKeyQuestion QuestionFor(const QKeyEvent& key);

class ReaderKeys : public QObject {
    Q_OBJECT

  public:
    using Answered = std::function<void(ReaderAnswer)>;
    // Asks about one key; calls `answered` once, now or later, never after
    // `context` is gone.
    using Ask =
        std::function<void(const ReaderKeyQuestion& key, QObject* context, Answered answered)>;

    // Asks the registry on the bridge's own bus connection.
    explicit ReaderKeys(QObject* parent = nullptr);
    ReaderKeys(Ask ask, std::function<bool()> reader_possible, QObject* parent = nullptr);
    ~ReaderKeys() override;

    // A key the desktop sent to `receiver`: true when it is held here (the
    // caller then drops it), false when it may go on now. Keys are held
    // while a reader may be listening, and also behind a held key, so that
    // none overtakes another.
    bool Hold(QObject* receiver, const QKeyEvent& key);

    // Keys held and not yet dropped or handed on.
    std::size_t Waiting() const { return held_.size(); }

  private:
    struct Held {
        std::uint64_t serial;
        QPointer<QObject> receiver;
        std::unique_ptr<QKeyEvent> key;
        std::optional<ReaderAnswer> answer;
    };

    void Settle(std::uint64_t serial, ReaderAnswer answer);

    Ask ask_;
    std::function<bool()> reader_possible_;
    std::deque<Held> held_;
    std::uint64_t next_serial_ = 0;
};

}  // namespace falomir::ui

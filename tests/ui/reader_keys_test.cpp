// Keys held for the screen reader's answer: what the program gets, in which
// order, whatever the order and kind of the answers. The registry is played
// by the test: it keeps each question and answers when the test says.
#include "ui/accessibility/reader_keys.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <memory>
#include <string>
#include <vector>

namespace falomir::uitest {
namespace {

using ui::ReaderAnswer;
using ui::ReaderKeys;

// Writes down the keys it gets, as text, with whether they came from the
// desktop or were handed on.
class Receiver : public QObject {
  public:
    std::string got;
    bool any_spontaneous = false;

    bool event(QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            got += static_cast<QKeyEvent*>(event)->text().toStdString();
            any_spontaneous = any_spontaneous || event->spontaneous();
            return true;
        }
        return QObject::event(event);
    }
};

struct Registry {
    bool reader = true;
    std::vector<ui::ReaderKeyQuestion> questions;
    std::vector<ReaderKeys::Answered> answers;

    std::unique_ptr<ReaderKeys> Keys() {
        return std::make_unique<ReaderKeys>(
            [this](const ui::ReaderKeyQuestion& key, QObject*, ReaderKeys::Answered answered) {
                questions.push_back(key);
                answers.push_back(std::move(answered));
            },
            [this] { return reader; });
    }
};

QKeyEvent Press(char c) {
    const int key = Qt::Key_A + (c - 'a');
    return {QEvent::KeyPress, key, Qt::NoModifier, QString(QLatin1Char(c))};
}

void Deliver() {
    QCoreApplication::sendPostedEvents();
}

struct AnswerCase {
    const char* name;
    const char* keys;
    // The answers, as the key's index and its answer, in the order they come.
    std::vector<std::pair<int, ReaderAnswer>> answers;
    const char* got;
};

class ReaderKeysAnswers : public testing::TestWithParam<AnswerCase> {};

TEST_P(ReaderKeysAnswers, TheProgramGetsTheKeysNotTakenInTheOrderTheyCame) {
    const AnswerCase& c = GetParam();
    Registry registry;
    auto keys = registry.Keys();
    Receiver receiver;
    for (const char* k = c.keys; *k != '\0'; ++k) {
        ASSERT_TRUE(keys->Hold(&receiver, Press(*k)));
    }
    ASSERT_EQ(registry.answers.size(), std::string(c.keys).size());
    for (const auto& [index, answer] : c.answers) {
        registry.answers[static_cast<std::size_t>(index)](answer);
        // A later answer repeated changes nothing.
        registry.answers[static_cast<std::size_t>(index)](ReaderAnswer::NotTaken);
    }
    Deliver();
    EXPECT_EQ(receiver.got, c.got);
    EXPECT_FALSE(receiver.any_spontaneous);
    EXPECT_EQ(keys->Waiting(), 0U);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReaderKeysAnswers,
    testing::Values(
        AnswerCase{
            "InOrder",
            "abc",
            {{0, ReaderAnswer::NotTaken}, {1, ReaderAnswer::Taken}, {2, ReaderAnswer::NotTaken}},
            "ac"},
        // The registry may answer a later key first (it serves other calls
        // while it waits for the reader): the earlier ones still go first.
        AnswerCase{
            "LaterAnsweredFirst",
            "abc",
            {{2, ReaderAnswer::NotTaken}, {1, ReaderAnswer::NotTaken}, {0, ReaderAnswer::NotTaken}},
            "abc"},
        AnswerCase{"TakenOutOfOrder",
                   "abcd",
                   {{3, ReaderAnswer::Taken},
                    {0, ReaderAnswer::Taken},
                    {2, ReaderAnswer::NotTaken},
                    {1, ReaderAnswer::NotTaken}},
                   "bc"},
        // No answer (the registry gone): the key is the program's.
        AnswerCase{"NoAnswer", "ab", {{0, ReaderAnswer::NoAnswer}, {1, ReaderAnswer::Taken}}, "a"},
        AnswerCase{"AllTaken", "ab", {{1, ReaderAnswer::Taken}, {0, ReaderAnswer::Taken}}, ""}),
    [](const testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

TEST(ReaderKeys, NothingIsHandedOnBeforeTheFirstKeysAnswer) {
    Registry registry;
    auto keys = registry.Keys();
    Receiver receiver;
    keys->Hold(&receiver, Press('a'));
    keys->Hold(&receiver, Press('b'));
    registry.answers[1](ReaderAnswer::NotTaken);
    Deliver();
    EXPECT_EQ(receiver.got, "");
    EXPECT_EQ(keys->Waiting(), 2U);
    registry.answers[0](ReaderAnswer::NotTaken);
    Deliver();
    EXPECT_EQ(receiver.got, "ab");
}

TEST(ReaderKeys, WithoutAReaderKeysGoOnAtOnceUnlessOthersAreHeld) {
    Registry registry;
    registry.reader = false;
    auto keys = registry.Keys();
    Receiver receiver;
    EXPECT_FALSE(keys->Hold(&receiver, Press('a')));
    EXPECT_TRUE(registry.questions.empty());

    // A key held while the reader was there keeps a later one behind it.
    registry.reader = true;
    ASSERT_TRUE(keys->Hold(&receiver, Press('b')));
    registry.reader = false;
    EXPECT_TRUE(keys->Hold(&receiver, Press('c')));
    EXPECT_EQ(registry.questions.size(), 1U);
    registry.answers[0](ReaderAnswer::NotTaken);
    Deliver();
    EXPECT_EQ(receiver.got, "bc");
}

TEST(ReaderKeys, AKeyForAReceiverGoneMeanwhileIsDroppedAndTheRestGoOn) {
    Registry registry;
    auto keys = registry.Keys();
    Receiver stays;
    auto gone = std::make_unique<Receiver>();
    keys->Hold(gone.get(), Press('a'));
    keys->Hold(&stays, Press('b'));
    gone.reset();
    registry.answers[0](ReaderAnswer::NotTaken);
    registry.answers[1](ReaderAnswer::NotTaken);
    Deliver();
    EXPECT_EQ(stays.got, "b");
    EXPECT_EQ(keys->Waiting(), 0U);
}

// What the registry is asked: the key's symbol and code, its name where its
// text says nothing (the keypad's Enter is "Return", as the bridge names it),
// and the modifiers by AT-SPI's bits.
TEST(ReaderKeys, TheQuestionNamesTheKeyAsTheBridgeDoes) {
    struct Row {
        QEvent::Type type;
        int key;
        Qt::KeyboardModifiers modifiers;
        std::uint32_t kind;
        const char* text;
        const char* name;
        std::int32_t bits;
    } const rows[] = {
        {QEvent::KeyPress, Qt::Key_Enter, Qt::KeypadModifier, 0, "\r", "Return", 0},
        {QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, 1, "\r", "Return", 0},
        {QEvent::KeyPress, Qt::Key_Down, Qt::KeypadModifier, 0, "", "KP_Down", 0},
        {QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, 0, "", "Down", 0},
        {QEvent::KeyPress, Qt::Key_PageDown, Qt::KeypadModifier, 0, "", "KP_Page_Down", 0},
        {QEvent::KeyPress, Qt::Key_Insert, Qt::KeypadModifier, 0, "", "Insert", 0},
        {QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier, 0, "A", "A", 1 << 0},
        {QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, 0, "\x03", "\x03",
         (1 << 0) | (1 << 2)},
        {QEvent::KeyPress, Qt::Key_1, Qt::AltModifier, 0, "1", "1", 1 << 3},
        // The modifier's own press is not yet held.
        {QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier, 0, "", "Control_L", 0},
    };
    for (const Row& row : rows) {
        const QKeyEvent key(row.type, row.key, row.modifiers, 0x24, 0xff8d, 0,
                            QString::fromLatin1(row.text));
        const ui::ReaderKeyQuestion q = ui::QuestionFor(key);
        SCOPED_TRACE(row.name);
        EXPECT_EQ(q.type, row.kind);
        EXPECT_EQ(q.keysym, 0xff8d);
        EXPECT_EQ(q.keycode, 0x24);
        EXPECT_EQ(q.text, QString::fromLatin1(row.name));
        EXPECT_EQ(q.modifiers, row.bits);
    }
}

}  // namespace
}  // namespace falomir::uitest

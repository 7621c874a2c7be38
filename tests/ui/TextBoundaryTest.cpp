// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/HelpViewer.h"
#include "ui/access/TextFieldAccessible.h"
#include "tests/ui/WindowFixture.h"

#include <QAccessible>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace {

// Ends the test program when a question to the accessible text goes unanswered, saying
// which: a loop inside the answer would otherwise hang the test as it hung the game.
class Watchdog {
public:
    // The watcher sleeps until a new question or the end. Each new question starts a fresh wait of
    // ten seconds, and so the limit applies to the gap between two calls of Asking, not to the
    // whole test.
    Watchdog()
        : watcher([this] {
              std::unique_lock lock(mutex);
              while (!done) {
                  const std::uint64_t seen = asked;
                  // The wait returns false only when ten seconds pass with neither done set nor
                  // the count moved on from seen; a spurious wake-up just resumes it.
                  if (!changed.wait_for(lock, std::chrono::seconds(10), [&] { return done || asked != seen; })) {
                      std::fprintf(stderr, "no answer within 10 s to %s\n", question.c_str());
                      std::fflush(stderr);
                      // Leaves without running destructors or exit handlers: the main thread may
                      // still be stuck in the question, so nothing could unwind it or join this
                      // thread.
                      std::_Exit(EXIT_FAILURE);
                  }
              }
          })
    {
    }
    // Sets done under the mutex, so the watcher cannot miss it between testing its condition and
    // going to sleep. The lock is released before the join, as the watcher needs the mutex to wake
    // and finish.
    ~Watchdog()
    {
        {
            const std::lock_guard lock(mutex);
            done = true;
        }
        changed.notify_one();
        watcher.join();
    }
    // Call this just before the question is put, so that the text is already stored if the answer
    // never comes.
    void Asking(std::string what)
    {
        {
            const std::lock_guard lock(mutex);
            question = std::move(what);
            ++asked;
        }
        changed.notify_one();
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    std::string question;
    // A count rather than a flag, so two questions with the same words still register as progress.
    std::uint64_t asked = 0;
    bool done = false;
    // Declared last because members are initialised in this order: the thread starts at once and
    // uses all the fields above.
    std::thread watcher;
};

constexpr std::array BOUNDARIES{QAccessible::CharBoundary,      QAccessible::WordBoundary, QAccessible::SentenceBoundary,
                                QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary};

// Walks the tree depth first, a parent before its children. A node with text is still searched for
// more texts below it, and a null child is passed over.
void Collect(QAccessibleInterface* node, std::vector<QAccessibleInterface*>& texts)
{
    if (!node)
        return;
    if (node->textInterface())
        texts.push_back(node);
    for (int i = 0; i < node->childCount(); ++i)
        Collect(node->child(i), texts);
}

// Asks every text under window for the piece of every kind before, at and after each
// offset (the ends and past them included; in a long text a sample), as a screen
// reader asks when the caret moves; every answer must come, and lie within the text.
int AskEveryPiece(QWidget* window, Watchdog& watchdog)
{
    std::vector<QAccessibleInterface*> texts;
    Collect(QAccessible::queryAccessibleInterface(window), texts);
    for (QAccessibleInterface* node : texts) {
        QAccessibleTextInterface* text = node->textInterface();
        const int count = text->characterCount();
        const QString all = text->text(0, count);
        // For "Eve" this runs from -2 to 4. For a text of 1000 characters it takes -2 to 40, then
        // 100, 200 and so on to 900, then 960 to 1001.
        for (int offset = -2; offset <= count + 1; ++offset) {
            // the edges of a long text, and every hundredth place between them
            if (offset > 40 && offset < count - 40 && offset % 100 != 0)
                continue;
            for (const QAccessible::TextBoundaryType kind : BOUNDARIES) {
                const auto ask = [&](const char* question, auto call) {
                    watchdog.Asking(QStringLiteral("%1 on %2 (\"%3\") at offset %4, boundary %5")
                                        .arg(QLatin1String(question), node->text(QAccessible::Name), all.left(20))
                                        .arg(offset)
                                        .arg(kind)
                                        .toStdString());
                    int start = 0, end = 0;
                    const QString piece = call(offset, kind, &start, &end);
                    // A negative start or an empty piece counts as "nothing there", and its range
                    // is not checked.
                    if (start < 0 || piece.isEmpty())
                        return;
                    EXPECT_LE(end, count);
                    // The offsets must cut the returned piece out of the whole text: "Bo" from "Al
                    // Bo Cy" needs start 3 and end 5, one past its last letter.
                    EXPECT_EQ(piece, all.mid(start, end - start)) << question << " at " << offset << " kind " << kind;
                };
                ask("textAtOffset", [text](int o, auto k, int* s, int* e) { return text->textAtOffset(o, k, s, e); });
                ask("textBeforeOffset", [text](int o, auto k, int* s, int* e) { return text->textBeforeOffset(o, k, s, e); });
                ask("textAfterOffset", [text](int o, auto k, int* s, int* e) { return text->textAfterOffset(o, k, s, e); });
            }
        }
    }
    return static_cast<int>(texts.size());
}

class TextBoundaries : public WindowFixture {};

TEST_F(TextBoundaries, EveryNameFieldAnswersForEveryPieceAtOnce)
{
    Watchdog watchdog;
    int asked = 0;
    // Set up before the command that opens the dialog, since the questions are asked from inside
    // this callback while the dialog is open.
    WhenModalOpens([&](QWidget* modal) {
        auto* dialog = qobject_cast<InputDialog*>(modal);
        // the ends of words, a blank before and after a word, one letter, nothing
        const std::array<const char*, 4> names{"Al Bo Cy", " Eve", "Eve ", "E"};
        for (int line = 0; line < 4; ++line)
            dialog->NameField(line)->setText(QLatin1String(names[static_cast<std::size_t>(line)]));
        asked = AskEveryPiece(dialog, watchdog);
        dialog->reject();
    });
    window->Command(CM_NEWGAME);
    // One text for each name field; it also fails if the callback never ran, as asked then stays
    // 0.
    EXPECT_EQ(asked, 4);
}

TEST_F(TextBoundaries, TheHelpAnswersForEveryPieceAtOnce)
{
    Watchdog watchdog;
    ASSERT_TRUE(HelpViewer::Open(window.get(), QLatin1String(HELP_FILE)));
    int asked = 0;
    // Finds the help among the visible top-level windows by leaving out the board's own window.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top != window.get())
            asked += AskEveryPiece(top, watchdog);
    EXPECT_GE(asked, 1);
}

TEST(TextPieces, AreTheWordSentenceOrWholeLineAroundTheOffset)
{
    struct Case {
        const char* text;
        int offset;
        QAccessible::TextBoundaryType kind;
        const char* piece;
        int start;
    };
    // An offset equal to the length picks the last piece, so "Eve" at 3 gives the character "e"
    // from 2, and a negative one picks the first. Past the length, or in an empty text, the piece
    // is empty and start is -1.
    const Case cases[] = {
        {"Al Bo Cy", 0, QAccessible::WordBoundary, "Al", 0},
        {"Al Bo Cy", 4, QAccessible::WordBoundary, "Bo", 3},
        {"Al Bo Cy", 8, QAccessible::WordBoundary, "Cy", 6},  // at the end: the word the caret follows
        {"Eve", 3, QAccessible::WordBoundary, "Eve", 0},
        {"Eve", -1, QAccessible::WordBoundary, "Eve", 0},
        {" Eve", 0, QAccessible::WordBoundary, " ", 0},
        {"Eve", 1, QAccessible::CharBoundary, "v", 1},
        {"Eve", 3, QAccessible::CharBoundary, "e", 2},
        {"Al. Bo", 5, QAccessible::SentenceBoundary, "Bo", 4},
        {"Al Bo", 2, QAccessible::LineBoundary, "Al Bo", 0},
        {"", 0, QAccessible::WordBoundary, "", -1},
        {"Eve", 4, QAccessible::WordBoundary, "", -1},
    };
    for (const Case& c : cases) {
        int start = 0, end = 0;
        EXPECT_EQ(TextPieceAt(QLatin1String(c.text), c.offset, c.kind, &start, &end), QLatin1String(c.piece))
            << c.text << " at " << c.offset;
        EXPECT_EQ(start, c.start) << c.text << " at " << c.offset;
    }
}

}  // namespace

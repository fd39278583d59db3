/*
 * Checks the text form in which board changes travel: Encode packs a list into payloads of limited
 * size, one change to a line with tabs between the fields, and Decode turns a payload back into
 * changes. The tests cover awkward text, splitting at the limit and lines that must be skipped.
 */
#include <gtest/gtest.h>

#include "BoardChange.h"

namespace {

BoardChange Score(std::string account, std::int64_t score, std::optional<std::string> name) {
    BoardChange change;
    change.game = "Um\tbra";
    change.day = "2026-03-14";
    change.accountID = std::move(account);
    change.place = {score, 42};
    change.name = std::move(name);
    // The best differs from the score so that a mix-up of the two fields would show.
    change.best = score + 1;
    return change;
}

// Ids and names hold whatever a client sent; none of it may add a field or a line.
TEST(BoardChangeTest, HostileTextComesBackAsItWent) {
    // The first name holds a backslash followed by a t, which must not come back as a tab. The
    // second has no name and the third an empty one, and the two must stay distinct.
    std::vector<BoardChange> sent = {
        Score("a\tb\nn\tx", 7, "name\\t\n"),
        Score("plain", -3, std::nullopt),
        Score("\\", 0, ""),
    };
    BoardChange rename;
    rename.kind = BoardChange::Kind::Name;
    rename.accountID = "s\nS\t1";
    rename.name = "\\\\n";
    sent.push_back(rename);
    BoardChange mark;
    mark.kind = BoardChange::Kind::Mark;
    mark.writer = "w1";
    // The largest 64-bit unsigned value, which a signed parser would reject or change.
    mark.mark = 18446744073709551615u;
    sent.push_back(mark);

    auto payloads = BoardChange::Encode(sent, 7000);
    ASSERT_EQ(payloads.size(), 1u);
    auto got = BoardChange::Decode(payloads[0]);
    ASSERT_EQ(got.size(), sent.size());
    // Fields that a kind does not use are compared too, so Decode must leave them as they are in a
    // new BoardChange.
    for (std::size_t i = 0; i < sent.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].kind, sent[i].kind);
        EXPECT_EQ(got[i].game, sent[i].game);
        EXPECT_EQ(got[i].day, sent[i].day);
        EXPECT_EQ(got[i].accountID, sent[i].accountID);
        EXPECT_EQ(got[i].place.score, sent[i].place.score);
        EXPECT_EQ(got[i].place.submission, sent[i].place.submission);
        EXPECT_EQ(got[i].name, sent[i].name);
        EXPECT_EQ(got[i].best, sent[i].best);
        EXPECT_EQ(got[i].writer, sent[i].writer);
        EXPECT_EQ(got[i].mark, sent[i].mark);
    }
}

TEST(BoardChangeTest, ChangesSplitIntoPayloadsUnderTheLimitInOrder) {
    std::vector<BoardChange> sent;
    for (int i = 0; i < 500; ++i)
        sent.push_back(Score("account-" + std::to_string(i), i, "Player " + std::to_string(i)));
    auto payloads = BoardChange::Encode(sent, 1000);
    EXPECT_GT(payloads.size(), 20u);
    std::vector<BoardChange> got;
    for (const auto& payload : payloads) {
        EXPECT_LE(payload.size(), 1000u);
        for (auto& change : BoardChange::Decode(payload))
            got.push_back(std::move(change));
    }
    // Joining the decoded payloads in turn must give the sent order, with no change lost or
    // doubled at a boundary.
    ASSERT_EQ(got.size(), sent.size());
    for (std::size_t i = 0; i < sent.size(); ++i)
        EXPECT_EQ(got[i].accountID, sent[i].accountID);
}

TEST(BoardChangeTest, LinesThatDoNotParseAreLeftOut) {
    const char* broken[] = {
        "",
        "s\tg\td\ta\t1\t2",            // a field short
        "s\tg\td\ta\tten\t2\t3",       // not a number
        "s\tg\td\ta\t1\t2\t3\textra",  // a field too many
        "n\tbad\\escape\tname",        // an escape that is none
        "x\ta\tb",                     // no such kind
        "ntab-less",
    };
    for (const char* line : broken) {
        SCOPED_TRACE(line);
        EXPECT_TRUE(BoardChange::Decode(line).empty());
    }
    // A bad line costs only itself: the good one between two bad ones is still read.
    EXPECT_EQ(BoardChange::Decode("junk\nn\ta\tAnn\nmore junk").size(), 1u);
}

}  // namespace

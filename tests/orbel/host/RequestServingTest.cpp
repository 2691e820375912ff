// The one serving loop every starter shares.
#include "orbel/host/RequestServing.h"

#include "support/PluginDouble.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using orbel::test::PluginDouble;
using Kind = PluginDouble::CallKind;

TEST(RequestServingTest, RefusedEventServesNothingAndAskedForNoList)
{
    PluginDouble plugin;
    std::vector<int> served;
    // A PluginDouble with no Accept refuses every event, so the server callback never runs.
    EXPECT_FALSE(ServePluginEvent(&plugin, PE_LBUTTONDOWN, [&](int code) { served.push_back(code); }));
    EXPECT_TRUE(served.empty());
    // The request list is read only after the event has been accepted.
    EXPECT_EQ(plugin.Count(Kind::GetRequestCount), 0);
    EXPECT_EQ(plugin.Events(), std::vector<int>{PE_LBUTTONDOWN});
    // A null plugin pointer also gives false.
    EXPECT_FALSE(ServePluginEvent(nullptr, PE_REFRESH, [&](int code) { served.push_back(code); }));
}

TEST(RequestServingTest, AcceptedEventServesTheListInIndexOrderReadingTheCountOnce)
{
    PluginDouble plugin;
    // 4711 is not a named request code; the loop hands any code to the server unchanged.
    plugin.Accept(PE_LBUTTONDOWN, {{PR_UNDO_POINT, PR_POINT, PR_NEW_OBJECT, 4711}});
    std::vector<int> served;
    EXPECT_TRUE(ServePluginEvent(&plugin, PE_LBUTTONDOWN, [&](int code) { served.push_back(code); }));
    EXPECT_EQ(served, (std::vector<int>{PR_UNDO_POINT, PR_POINT, PR_NEW_OBJECT, 4711}));
    // The count is read once up front, then GetRequest is called with each index from 0 to 3.
    EXPECT_EQ(plugin.Count(Kind::GetRequestCount), 1);
    std::vector<int> indices;
    for (const auto& call : plugin.CallsOf(Kind::GetRequest))
        indices.push_back(call.code);
    EXPECT_EQ(indices, (std::vector<int>{0, 1, 2, 3}));
}

TEST(RequestServingTest, OnlyAnAnswerByteOfExactlyOneIsServed)
{
    // Bytes around 1, mid-range and with the high bit set: only exactly 1 counts as accepted, so
    // nonzero bytes such as 0x02 or 0xFF are refused.
    for (const unsigned char byte : {0x00, 0x01, 0x02, 0x03, 0x7F, 0x80, 0x81, 0xFE, 0xFF}) {
        PluginDouble plugin;
        plugin.Accept(PE_EXECUTE, {{PR_DEVICE}});
        plugin.AnswerWithByte(PE_EXECUTE, byte);
        int served = 0;
        const bool accepted = ServePluginEvent(&plugin, PE_EXECUTE, [&](int) { ++served; });
        EXPECT_EQ(accepted, byte == 1) << "answer byte " << int(byte);
        EXPECT_EQ(served, byte == 1 ? 1 : 0) << "answer byte " << int(byte);
        // PluginAccepts applies the same rule without serving anything.
        EXPECT_EQ(PluginAccepts(&plugin, PE_EXECUTE), byte == 1) << "answer byte " << int(byte);
    }
}

TEST(RequestServingTest, ServingsNestedBeyondTheCapSendNoFurtherEvent)
{
    PluginDouble plugin;
    // 200 lists, more than the cap allows, so the recursion is sure to reach the limit.
    plugin.Accept(PE_REFRESH, std::vector<std::vector<int>>(200, std::vector<int>{PR_NEW_OBJECT}));
    int deepest = 0;
    int refused = 0;
    // Each served code starts a nested serving of the same event; the one past the cap is refused.
    RequestServer serve = [&](int) {
        deepest = std::max(deepest, ServingNestingDepth());
        if (!ServePluginEvent(&plugin, PE_REFRESH, serve))
            ++refused;
    };
    EXPECT_TRUE(ServePluginEvent(&plugin, PE_REFRESH, serve));
    // Depth reaches exactly kMaxServingNesting, OnEvent is sent once per allowed level, and just
    // one call is refused before the stack unwinds.
    EXPECT_EQ(deepest, kMaxServingNesting);
    EXPECT_EQ(plugin.Count(Kind::OnEvent), kMaxServingNesting);
    EXPECT_EQ(refused, 1);
    // The depth counter is back at zero once the outer call returns.
    EXPECT_EQ(ServingNestingDepth(), 0);
}

TEST(RequestServingTest, RepeatGivesSetParamThenServesTheRebuiltList)
{
    PluginDouble plugin;
    // The first list holds only PR_REPEAT; serving it calls ServeRepeat, which passes PR_REPEAT to
    // SetParam and then serves the second list.
    plugin.Accept(PE_EXECUTE, {{PR_REPEAT}, {PR_DEVICE, PR_EXECUTE}});
    std::vector<int> served;
    RequestServer serve = [&](int code) {
        served.push_back(code);
        if (code == PR_REPEAT) {
            EXPECT_TRUE(ServeRepeat(&plugin, serve));
        }
    };
    ServePluginEvent(&plugin, PE_EXECUTE, serve);
    EXPECT_EQ(served, (std::vector<int>{PR_REPEAT, PR_DEVICE, PR_EXECUTE}));
    EXPECT_EQ(plugin.SetParamCodes(), std::vector<int>{PR_REPEAT});
    EXPECT_EQ(RepeatNestingDepth(), 0);
}

TEST(RequestServingTest, EndlessRepeatStopsAtTheNestingCap)
{
    PluginDouble plugin;
    // Every list is PR_REPEAT, so each repeat starts another until the repeat cap refuses one.
    plugin.Accept(PE_EXECUTE, std::vector<std::vector<int>>(1000, std::vector<int>{PR_REPEAT}));
    int refused = 0;
    int deepest = 0;
    RequestServer serve = [&](int code) {
        if (code != PR_REPEAT)
            return;
        deepest = std::max(deepest, RepeatNestingDepth());
        if (!ServeRepeat(&plugin, serve))
            ++refused;
    };
    ServePluginEvent(&plugin, PE_EXECUTE, serve);
    // SetParam is called once per allowed level, kMaxRepeatNesting times.
    EXPECT_EQ(plugin.Count(Kind::SetParam), kMaxRepeatNesting);
    EXPECT_EQ(deepest, kMaxRepeatNesting);
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(RepeatNestingDepth(), 0);

    // The cap is per nesting, not per session: the next serving repeats again.
    PluginDouble again;
    again.Accept(PE_EXECUTE, {{PR_REPEAT}, {PR_DEVICE}});
    std::vector<int> served;
    RequestServer serveAgain = [&](int code) {
        served.push_back(code);
        if (code == PR_REPEAT)
            ServeRepeat(&again, serveAgain);
    };
    ServePluginEvent(&again, PE_EXECUTE, serveAgain);
    // After the capped run a fresh repeat still serves its rebuilt list, so no depth was left
    // counted.
    EXPECT_EQ(served, (std::vector<int>{PR_REPEAT, PR_DEVICE}));
}

TEST(RequestServingTest, ADepthLevelIsGivenBackWhenServingThrows)
{
    PluginDouble plugin;
    plugin.Accept(PE_EXECUTE, {{PR_REPEAT}, {PR_UNDO_POINT}});
    // The repeat level is entered, then serving the rebuilt list throws inside it.
    RequestServer serve = [&](int code) {
        if (code == PR_REPEAT)
            ServeRepeat(&plugin, serve);
        else
            throw 1;
    };
    EXPECT_THROW(ServePluginEvent(&plugin, PE_EXECUTE, serve), int);
    // The repeat depth is given back while the exception unwinds, not only on a normal return.
    EXPECT_EQ(RepeatNestingDepth(), 0);
}

}  // namespace

/*
 * Drives a bounded list of kept patches through keep, at and find, and checks its order, its
 * limit, its handling of duplicates and the life of its serials. The patches are default ones told
 * apart by a single byte, modules[100], which patchWith writes and marks reads back. The first
 * test compares the order after a run of keeps; the second holds on to a serial while more patches
 * are kept, to see when it stops leading to its entry.
 */
#include "patch/left_patches.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

synth_patch_t patchWith(uint8_t mark)
{
    synth_patch_t patch = synth_patch_default();
    patch.modules[100] = mark;
    return patch;
}

// The marks of the kept patches, newest first.
std::vector<int> marks(const synth_left_patches& list)
{
    std::vector<int> result;
    // at gives null past the last entry and that ends the walk, so an empty list yields an empty
    // vector.
    for (size_t i = 0; const auto* entry = list.at(i); ++i)
        result.push_back(entry->patch.modules[100]);
    return result;
}

} // namespace

TEST(LeftPatches, KeepsTheNewestTwentyAndOnceEachForAPlace)
{
    const struct {
        const char* what;
        std::vector<std::pair<int, int>> kept; // mark, place
        std::vector<int> expected;             // marks, newest first
    } rows[] = {
        { "none", {}, {} },
        { "newest first", { { 1, 0 }, { 2, 0 }, { 3, 5 } }, { 3, 2, 1 } },
        { "the same patch of a place again moves up", { { 1, 0 }, { 2, 0 }, { 1, 0 } }, { 1, 2 } },
        { "the same patch of another place is kept apart", { { 1, 0 }, { 1, 7 } }, { 1, 1 } },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // A new list for each row, or entries of one row would count as duplicates in the next.
        auto list = std::make_unique<synth_left_patches>();
        for (const auto& [mark, place] : row.kept)
            list->keep(patchWith(static_cast<uint8_t>(mark)), static_cast<uint8_t>(place), 1000);
        EXPECT_EQ(marks(*list), row.expected);
    }

    auto list = std::make_unique<synth_left_patches>();
    // Marks 1 to 25 go in and 1 to 5 drop out, which leaves 25 in front and 6 at the back.
    for (int i = 1; i <= 25; ++i)
        list->keep(patchWith(static_cast<uint8_t>(i)), static_cast<uint8_t>(i), 1000 + i);
    ASSERT_EQ(list->size(), synth_left_patches::capacity);
    const auto kept = marks(*list);
    EXPECT_EQ(kept.front(), 25);
    EXPECT_EQ(kept.back(), 6) << "the five oldest went";
    EXPECT_EQ(list->at(0)->place, 25);
    EXPECT_EQ(list->at(0)->time_ms, 1025);
    EXPECT_EQ(list->at(20), nullptr);
}

TEST(LeftPatches, SerialsFindAnEntryUntilItGoes)
{
    auto list = std::make_unique<synth_left_patches>();
    list->keep(patchWith(1), 0, 0);
    const uint32_t first = list->at(0)->serial;
    list->keep(patchWith(2), 0, 0);
    // find goes by serial and not by position: the second keep moved this entry from index 0 to
    // index 1.
    ASSERT_NE(list->find(first), nullptr);
    EXPECT_EQ(list->find(first)->patch.modules[100], 1);
    EXPECT_NE(list->at(0)->serial, first);
    // Kept again, the entry is new: a menu built before points at nothing.
    list->keep(patchWith(1), 0, 0);
    EXPECT_EQ(list->find(first), nullptr);
    // Marks 10 to 39 are thirty different patches, enough to fill the list and push out what was
    // there before.
    for (int i = 0; i < 30; ++i)
        list->keep(patchWith(static_cast<uint8_t>(10 + i)), 0, 0);
    EXPECT_EQ(list->find(list->at(19)->serial), list->at(19));
    EXPECT_EQ(list->find(0), nullptr);
}

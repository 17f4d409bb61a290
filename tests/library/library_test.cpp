// The patch library on real database files in temporary folders: identity, appearances, search
// and its filters, bank backups, drafts and how a file that cannot be used is treated.
#include "library_fixture.h"

#include "library/schema_sql.h"
#include "library/search_text.h"
#include "library/sqlite.h"
#include "schema/sections.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>

using namespace morvane_library;
using namespace library_test;

namespace {

// Index of the first oscillator's section in the module bytes. The byte at osc0 itself holds the
// module type (the bowed patch sets it), while osc0 + 2 and osc0 + 3 are the bytes the tests
// change to make one sound differ from another.
constexpr size_t osc0 = synth_metapatch_access_section_index[osc];

// The default patch made a sound of its own by `variant` (a parameter of the first oscillator),
// with a name and a colour.
synth_patch_t sound(int variant, const char* name, uint8_t colour = 0)
{
    synth_patch_t patch = synth_patch_default();
    // This byte is what sets the sounds of these tests apart, so equal variants give one sound
    // whatever the name or colour. The cast keeps eight bits: variants 1 and 257 would be the same
    // sound, so values have to stay below 256.
    patch.modules[osc0 + 2] = uint8_t(variant);
    synth_patch_name_from_utf8(name, patch.name);
    set_patch_colour(patch, colour);
    return patch;
}

// Keeps the order of the rows, so a comparison with a list of names also checks the sort order of
// the search.
std::vector<std::string> names(const std::vector<sound_row_t>& rows)
{
    std::vector<std::string> out;
    for (const sound_row_t& row : rows)
        out.push_back(row.name);
    return out;
}

// Takes the list by value, so the caller's list keeps its order. It is for comparisons where only
// the set of names matters.
std::vector<std::string> sorted(std::vector<std::string> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

// Six sounds for the search tests, each with its own variant and a time from 1000 to 6000 in the
// order they are added. Five are visible and one is hidden; star, tags and comment sit on
// different sounds or fields, so that a match can be traced to one cause.
class library_search : public library_fixture
{
protected:
    void SetUp() override
    {
        // GoogleTest calls only the override, so the base set-up has to be run from here, and
        // before the first use of the library.
        library_fixture::SetUp();
        synth_patch_t bowed = sound(7, "Zephyr Lead", 2);
        // Only the module type changes. No name, tag or comment here holds "bow", so a search for
        // that word can find Zephyr Lead through its modules alone.
        bowed.modules[osc0] = synth_metapatch_module_osc_bow;
        add(sound(1, "Quillon Bass", 1), 1000);
        add(bowed, 2000);
        add(sound(3, "Quillon Pad", 2), 3000);
        add(sound(4, "100% Wet", 3), 4000);
        add(sound(5, "Sim-Bass 2", 1), 5000);
        add(sound(6, "Hidden Bass", 1), 6000);
        sound_row_t row;
        // Rows are looked up by rebuilding the sound with the same variant. The empty name does no
        // harm, since name and colour are not part of the hash: sound(6, "") finds the row added
        // as "Hidden Bass".
        ASSERT_TRUE(library.find(sound_hash(sound(6, "")), row));
        ASSERT_TRUE(library.set_hidden(row.id, true));
        ASSERT_TRUE(library.find(sound_hash(sound(3, "")), row));
        ASSERT_TRUE(library.set_star(row.id, true));
        // The tag with spaces around it has to be found by the typed prefix "even", and the empty
        // tag must not make the call fail.
        ASSERT_TRUE(library.set_tags(row.id, {"ambient", " evening ", ""}));
        ASSERT_TRUE(library.find(sound_hash(sound(4, "")), row));
        // NEAR is an operator in SQLite's full-text queries. With the word in a comment, a search
        // for "near" shows whether typed text is matched as a word or read as syntax.
        ASSERT_TRUE(library.set_comment(row.id, "made for the NEAR-field monitors"));
    }
    // A failed ASSERT returns from this helper alone, so SetUp goes on after it; the test is still
    // marked as failed.
    void add(const synth_patch_t& patch, int64_t time)
    {
        ASSERT_TRUE(library.add(patch, appearance_t::bank(appearance_kind::received, 0, time))) << library.last_error();
    }
    // Runs the query and checks on the way that count() agrees with the rows found. That holds
    // because the page of 200 is larger than the six sounds of the fixture. EXPECT is used since
    // ASSERT cannot return from a function with a result.
    std::vector<std::string> found(const search_query_t& query)
    {
        std::vector<sound_row_t> rows;
        EXPECT_TRUE(library.search(query, 0, 200, rows)) << library.last_error();
        EXPECT_EQ(library.count(query), int64_t(rows.size()));
        return names(rows);
    }
};

} // namespace

TEST_F(library_fixture, IdentityLeavesOutNameAndColour)
{
    const synth_patch_t base = sound(10, "Base", 4);
    struct case_t
    {
        const char* what;
        synth_patch_t patch;
        bool same;
    };
    // Flipping the lowest bit turns variant 10 into 11, the smallest change a sound can have. The
    // other slot is changed outside the oscillator, so that the hash is seen to cover more than
    // one section.
    synth_patch_t one_byte = base;
    one_byte.modules[osc0 + 2] ^= 1;
    synth_patch_t other_slot = base;
    other_slot.modules[synth_metapatch_access_section_index[general]] ^= 0x10; // the patch volume
    const case_t cases[] = {
        {"identical", base, true},
        {"renamed", sound(10, "Renamed", 4), true},
        {"recoloured", sound(10, "Base", 7), true},
        {"renamed and recoloured", sound(10, "Other", 0), true},
        {"one module byte apart", one_byte, false},
        {"another slot changed", other_slot, false},
    };
    // The base goes in first, which is why the count starts at 1 and why even the "identical" case
    // must report that nothing was added.
    ASSERT_TRUE(library.add(base, appearance_t::in_file("/base.syx", -1, 1)));
    int64_t sounds = 1;
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(sound_hash(c.patch) == sound_hash(base), c.same);
        add_result_t result;
        ASSERT_TRUE(library.add(c.patch, appearance_t::in_file("/x.syx", -1, 2), &result));
        // `added` tells whether the sound is new, not the appearance: the renamed patch comes from
        // another path under another name and still gives false. The count therefore grows for the
        // last two cases only and ends at 3.
        EXPECT_EQ(result.added, !c.same);
        sounds += c.same ? 0 : 1;
        library_stats_t stats;
        ASSERT_TRUE(library.stats(stats));
        EXPECT_EQ(stats.sounds, sounds);
    }
    // The hash reads back from its text.
    sound_hash_t parsed{};
    EXPECT_TRUE(hash_from_text(hash_text(sound_hash(base)), parsed));
    EXPECT_TRUE(parsed == sound_hash(base));
    // A text one character short is refused, and so is one made of the letter g.
    EXPECT_FALSE(hash_from_text(hash_text(sound_hash(base)).substr(1), parsed));
    EXPECT_FALSE(hash_from_text(std::string(32, 'g'), parsed));
}

TEST_F(library_fixture, AppearancesKeepWhereWhenAndEveryName)
{
    const synth_patch_t first = sound(20, "Old Name", 1);
    add_result_t a;
    ASSERT_TRUE(library.add(first, appearance_t::bank(appearance_kind::received, 4, 100), &a));
    EXPECT_TRUE(a.added);
    // The same appearance again only moves its time.
    ASSERT_TRUE(library.add(first, appearance_t::bank(appearance_kind::received, 4, 150)));
    // The place is 4 as before, but the kind is saved instead of received, so this is a row of its
    // own and does not replace the earlier one.
    ASSERT_TRUE(library.add(sound(20, "New Name", 6), appearance_t::bank(appearance_kind::saved, 4, 200)));
    ASSERT_TRUE(library.add(sound(20, "In A File", 3), appearance_t::in_file("/p/a.syx", -1, 300)));
    const sound_hash_t parents[2] = {sound_hash(sound(1, "")), sound_hash(sound(2, ""))};
    const synth_patch_lineage_t blend{synth_patch_variation_recombine, 0, 1, 0.5f, 9};
    ASSERT_TRUE(library.add(sound(20, "Varied", 2), appearance_t::variation(parents, 2, blend, 400)));
    ASSERT_TRUE(library.add(sound(20, "Left", 5), appearance_t::draft(9, 500)));
    // An appearance older than the latest does not take the name.
    ASSERT_TRUE(library.add(sound(20, "Ancient", 8), appearance_t::in_file("/p/old.syx", -1, 50)));

    std::vector<appearance_row_t> seen;
    ASSERT_TRUE(library.appearances_of(a.sound, seen));
    // Seven adds give six rows, because the second add at time 150 was the same appearance as the
    // one at time 100.
    ASSERT_EQ(seen.size(), 6u);
    struct expected_t
    {
        appearance_kind kind;
        int64_t time;
        const char* name;
        uint8_t colour;
        int place;
        const char* path;
    };
    // Rows come newest first by their time, not in the order they were added: "Ancient" was added
    // last but has time 50 and stands at the end. A kind without a place reports -1, and one
    // without a file an empty path.
    const expected_t expected[] = {
        {appearance_kind::draft, 500, "Left", 5, 9, ""},
        {appearance_kind::variation, 400, "Varied", 2, -1, ""},
        {appearance_kind::file, 300, "In A File", 3, -1, "/p/a.syx"},
        {appearance_kind::saved, 200, "New Name", 6, 4, ""},
        {appearance_kind::received, 150, "Old Name", 1, 4, ""},
        {appearance_kind::file, 50, "Ancient", 8, -1, "/p/old.syx"},
    };
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].where.kind, expected[i].kind);
        EXPECT_EQ(seen[i].where.time_ms, expected[i].time);
        EXPECT_EQ(seen[i].name, expected[i].name);
        EXPECT_EQ(seen[i].colour, expected[i].colour);
        EXPECT_EQ(seen[i].where.place, expected[i].place);
        EXPECT_EQ(seen[i].where.path, expected[i].path);
    }
    // Index 1 is the variation at time 400. Both parents are kept by their hashes, although
    // neither of those two sounds was added to this library.
    EXPECT_EQ(seen[1].where.parent_count, 2);
    EXPECT_TRUE(seen[1].where.parents[1] == parents[1]);

    // The latest appearance names and colours the sound, and its patch.
    sound_row_t row;
    ASSERT_TRUE(library.row(a.sound, row));
    EXPECT_EQ(row.name, "Left");
    EXPECT_EQ(row.colour, 5);
    // First seen stays at 100, the time of the first add, though that appearance has since moved
    // to 150 and a later add carried the time 50.
    EXPECT_EQ(row.first_seen_ms, 100);
    EXPECT_EQ(row.last_seen_ms, 500);
    synth_patch_t patch;
    ASSERT_TRUE(library.patch_of(a.sound, patch));
    EXPECT_STREQ(patch.name, "Left");
    EXPECT_EQ(patch_colour(patch), 5);
    // The patch comes back with the latest name and colour, but its sound is still the one first
    // added, which the equal hash shows.
    EXPECT_TRUE(sound_hash(patch) == sound_hash(first));

    // Every name it has had is found.
    std::vector<std::string> all;
    ASSERT_TRUE(library.names_of(a.sound, all));
    EXPECT_EQ(all, (std::vector<std::string>{"Left", "Varied", "In A File", "New Name", "Old Name", "Ancient"}));
    // Old names lead to the sound whatever their case, and the row found carries its present name,
    // "Left".
    for (const char* name : {"Ancient", "old name", "varied"}) {
        std::vector<sound_row_t> rows;
        ASSERT_TRUE(library.search({name}, 0, 10, rows));
        ASSERT_EQ(rows.size(), 1u) << name;
        EXPECT_EQ(rows[0].name, "Left");
    }
}

TEST_F(library_search, TextIsSearchedAsText)
{
    struct case_t
    {
        const char* typed;
        std::vector<std::string> names; // any order
    };
    const std::vector<std::string> shown = {"Quillon Bass", "Zephyr Lead", "Quillon Pad", "100% Wet", "Sim-Bass 2"};
    // The last word typed is a prefix until something follows it: "quil" finds both Quillon
    // sounds, "quil " finds none. All words must match, so "Wet AND" fails for want of a word
    // starting with "and". Text made of signs goes to a LIKE search of the names instead; there
    // "_" stands for any character and would match every sound if it were not escaped, so its
    // empty result matters.
    const case_t cases[] = {
        {"", shown},
        {"   ", shown},
        {"quil", {"Quillon Bass", "Quillon Pad"}},        // the word being typed is a prefix
        {"quillon ", {"Quillon Bass", "Quillon Pad"}},
        {"quil ", {}},                                     // a finished word is whole
        {"bass quillon", {"Quillon Bass"}},               // every word must match
        {"BASS", {"Quillon Bass", "Sim-Bass 2"}},
        {"sim-bass", {"Sim-Bass 2"}},
        {"bow", {"Zephyr Lead"}},                         // a module type the patch uses
        {"even", {"Quillon Pad"}},                        // a tag
        {"near", {"100% Wet"}},                           // a comment word, not the NEAR operator
        {"NEAR(", {"100% Wet"}},
        {"\"quillon", {"Quillon Bass", "Quillon Pad"}},
        {"quillon\" OR \"zephyr", {}},                    // quotes cannot open an expression
        {"pad)", {"Quillon Pad"}},
        {"((pad", {"Quillon Pad"}},
        {"-bass", {"Quillon Bass", "Sim-Bass 2"}},        // a minus is no NOT
        {"bass*", {"Quillon Bass", "Sim-Bass 2"}},
        {"*", {}},
        {"%", {"100% Wet"}},                              // only signs: a part of the name
        {"_", {}},
        {"\"", {}},
        {"AND", {}},
        {"Wet AND", {}},
        {"hidden", {}},                                   // hidden sounds stay out
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.typed);
        // Both sides are sorted, so this checks which sounds match and leaves their order to
        // FiltersAndOrders.
        EXPECT_EQ(sorted(found({c.typed})), sorted(c.names));
    }
}

TEST_F(library_search, FiltersAndOrders)
{
    // A query left at its defaults sorts by name, takes every colour used here and leaves out
    // hidden sounds.
    search_query_t q;
    EXPECT_EQ(found(q), (std::vector<std::string>{"100% Wet", "Quillon Bass", "Quillon Pad", "Sim-Bass 2", "Zephyr Lead"}));
    // Last seen puts the newest first, so the sounds come back in the reverse of the order in
    // which SetUp added them.
    q.sort = sort_order::last_seen;
    EXPECT_EQ(found(q), (std::vector<std::string>{"Sim-Bass 2", "100% Wet", "Quillon Pad", "Zephyr Lead", "Quillon Bass"}));
    q.sort = sort_order::name;
    // The filter has one bit for each colour number, and a sound passes when the bit of its colour
    // is set. Bit 1 lets through Quillon Bass and Sim-Bass 2; Hidden Bass has colour 1 too, but
    // show_hidden is still off.
    q.colours = 1u << 1;
    EXPECT_EQ(found(q), (std::vector<std::string>{"Quillon Bass", "Sim-Bass 2"}));
    q.colours = (1u << 2) | (1u << 3);
    EXPECT_EQ(found(q), (std::vector<std::string>{"100% Wet", "Quillon Pad", "Zephyr Lead"}));
    q.show_hidden = true;
    q.colours = 1u << 1;
    EXPECT_EQ(found(q), (std::vector<std::string>{"Hidden Bass", "Quillon Bass", "Sim-Bass 2"}));
    q.text = "bass";
    // 0x1FF sets bits 0 to 8, so the colours rule nothing out here and the word alone decides.
    q.colours = 0x1FF;
    EXPECT_EQ(found(q), (std::vector<std::string>{"Hidden Bass", "Quillon Bass", "Sim-Bass 2"}));
    q = {};
    q.favourites_only = true;
    EXPECT_EQ(found(q), (std::vector<std::string>{"Quillon Pad"}));
    // Filters have to hold together: the one starred sound, Quillon Pad, has colour 2, so asking
    // for colour 1 as well leaves nothing.
    q.colours = 1u << 1;
    EXPECT_TRUE(found(q).empty());

    // Load order: lightest first, the same as the estimate of each patch.
    q = {};
    q.sort = sort_order::load;
    std::vector<sound_row_t> rows;
    ASSERT_TRUE(library.search(q, 0, 100, rows));
    ASSERT_EQ(rows.size(), 5u);
    // Equal loads may stand in any order here; ManyMatchesInTheSameOrderAsFew checks how ties are
    // settled.
    EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end(), [](auto& a, auto& b) { return a.load < b.load; }));
    EXPECT_GT(rows[0].load, 0.0f);

    // Pages and the id list agree with one search of everything.
    for (sort_order sort : {sort_order::name, sort_order::last_seen, sort_order::load}) {
        q.sort = sort;
        std::vector<int64_t> ids;
        ASSERT_TRUE(library.search_ids(q, ids));
        std::vector<sound_row_t> page, by_id;
        ASSERT_TRUE(library.search(q, 2, 2, page));
        // The page skips two sounds and takes two, so it must equal entries 2 and 3 of the id
        // list. rows() has to return them in the order of the ids it is given, or the names would
        // not line up.
        ASSERT_TRUE(library.rows(ids.data() + 2, 2, by_id));
        ASSERT_EQ(page.size(), 2u);
        EXPECT_EQ(names(page), names(by_id));
    }
}

// Checks the two strings made from typed text. Words go to `match`, each in double quotes so that
// the full-text query takes them as plain strings, and the last one gets a star if nothing follows
// it. Text without any word goes to `like`, trimmed, with %, _ and the backslash escaped, and set
// between two % signs. One of the two is empty in each case, and both are for empty input.
TEST(library_search_text, EveryWordQuoted)
{
    struct case_t
    {
        const char* typed;
        const char* match;
        const char* like;
    };
    const case_t cases[] = {
        {"", "", ""},
        {"bass", "\"bass\"*", ""},
        {"bass ", "\"bass\"", ""},
        {"sim bass", "\"sim\" \"bass\"*", ""},
        {"a\"b", "\"a\" \"b\"*", ""},
        {"NEAR(a b)", "\"NEAR\" \"a\" \"b\"", ""},
        {"-x*", "\"x\"", ""},
        {"caf\xc3\xa9", "\"caf\xc3\xa9\"*", ""},
        {" %_\\ ", "", "%\\%\\_\\\\%"},
        {"'", "", "%'%"},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.typed);
        const search_text_t text = search_text(c.typed);
        EXPECT_EQ(text.match, c.match);
        EXPECT_EQ(text.like, c.like);
    }
}

TEST_F(library_fixture, BankBackupsKeepTheBankInOrder)
{
    // Static, because a whole bank of patches is a lot to put on the stack; the same goes for the
    // two other banks below.
    static synth_patch_t bank[synth_patch_bank_count];
    // Sounds repeat after 120 places while each name is different: places 0 and 120 share variant
    // 0 but are called "Place 1" and "Place 121". A backup therefore has to keep the name of each
    // place and cannot take it from the sound.
    for (size_t i = 0; i < synth_patch_bank_count; ++i)
        bank[i] = sound(int(i % 120), ("Place " + std::to_string(i + 1)).c_str(), uint8_t(i % 9));
    int64_t first = 0, second = 0;
    ASSERT_TRUE(library.add_backup(bank, "Before the gig", 1000, &first)) << library.last_error();
    static synth_patch_t changed[synth_patch_bank_count];
    std::copy(std::begin(bank), std::end(bank), std::begin(changed));
    // The three changes differ in kind: a new sound at place 4, a new name at 10 and a new colour
    // at 199. Variant 121 is not among the 0 to 119 already used, so it does add a sound.
    changed[4] = sound(121, "New Five");
    synth_patch_name_from_utf8("Renamed", changed[10].name);
    // Place 199 had colour 199 % 9 = 1, so setting 0 is a real change. A place whose number
    // divides by 9 already has colour 0 and would show no difference.
    set_patch_colour(changed[199], 0);
    ASSERT_TRUE(library.add_backup(changed, "After", 2000, &second));

    std::vector<backup_t> list;
    ASSERT_TRUE(library.backups(list));
    ASSERT_EQ(list.size(), 2u);
    // Backups are listed newest first, so the second one leads. Renaming the older one below
    // changes neither its position nor its time.
    EXPECT_EQ(list[0].id, second);
    EXPECT_EQ(list[1].name, "Before the gig");
    ASSERT_TRUE(library.rename_backup(first, "Spring tour"));
    ASSERT_TRUE(library.backups(list));
    EXPECT_EQ(list[1].name, "Spring tour");
    EXPECT_EQ(list[1].time_ms, 1000);

    static synth_patch_t restored[synth_patch_bank_count];
    ASSERT_TRUE(library.backup_bank(first, restored));
    for (size_t i = 0; i < synth_patch_bank_count; ++i) {
        ASSERT_EQ(std::memcmp(restored[i].modules, bank[i].modules, synth_patch_module_size), 0) << i;
        ASSERT_STREQ(restored[i].name, bank[i].name) << i;
    }
    std::vector<int> places;
    ASSERT_TRUE(library.compare_backup(first, changed, places));
    // compare_backup lists, in rising order, the places where sound, name or colour differs from
    // the backup. Comparing the second backup with its own bank then has to empty the list that
    // still holds these three.
    EXPECT_EQ(places, (std::vector<int>{4, 10, 199}));
    ASSERT_TRUE(library.compare_backup(second, changed, places));
    EXPECT_TRUE(places.empty());
    // The sum of both ids plus one is larger than either, so no backup has this id and the call
    // must report failure.
    EXPECT_FALSE(library.backup_bank(first + second + 1, restored));

    // Each place is an exported appearance of its sound (120 sounds, place 4 also the new one).
    library_stats_t stats;
    ASSERT_TRUE(library.stats(stats));
    EXPECT_EQ(stats.sounds, 121);
    EXPECT_EQ(stats.backups, 2);
    sound_row_t row;
    ASSERT_TRUE(library.find(sound_hash(changed[4]), row));
    std::vector<appearance_row_t> seen;
    ASSERT_TRUE(library.appearances_of(row.id, seen));
    // The sound of "New Five" is in the second backup alone, so it has one appearance. Its place
    // counts from 0: 4 is the fifth place.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].where.kind, appearance_kind::exported);
    EXPECT_EQ(seen[0].where.place, 4);
}

TEST_F(library_fixture, DraftsNewestFirst)
{
    // Times are out of step with the order of the adds, so newest first cannot come from the order
    // of insertion. Sound 1 is drafted twice at place 0 under different names, and both drafts are
    // kept; the saved sound is the newest of all and must not be listed.
    ASSERT_TRUE(library.add(sound(1, "Edit One", 2), appearance_t::draft(0, 100)));
    ASSERT_TRUE(library.add(sound(2, "Edit Two"), appearance_t::draft(1, 300)));
    ASSERT_TRUE(library.add(sound(1, "Edit One Later", 3), appearance_t::draft(0, 200)));
    ASSERT_TRUE(library.add(sound(3, "Not A Draft"), appearance_t::bank(appearance_kind::saved, 2, 400)));
    std::vector<draft_t> drafts;
    ASSERT_TRUE(library.drafts(10, drafts));
    ASSERT_EQ(drafts.size(), 3u);
    EXPECT_STREQ(drafts[0].patch.name, "Edit Two");
    EXPECT_STREQ(drafts[1].patch.name, "Edit One Later");
    // Each draft carries the name and colour it had when it was made. The two drafts of sound 1
    // therefore come back with colours 3 and 2, not both with the latest.
    EXPECT_EQ(patch_colour(drafts[1].patch), 3);
    EXPECT_STREQ(drafts[2].patch.name, "Edit One");
    EXPECT_EQ(patch_colour(drafts[2].patch), 2);
    EXPECT_EQ(drafts[2].place, 0);
    EXPECT_EQ(drafts[0].time_ms, 300);
    // A limit of 1 gives the newest draft, "Edit Two", and replaces the three entries already in
    // the list. That draft is the one forgotten next; forgetting it a second time has to report
    // that it is gone.
    ASSERT_TRUE(library.drafts(1, drafts));
    EXPECT_EQ(drafts.size(), 1u);
    ASSERT_TRUE(library.forget_draft(drafts[0].id));
    EXPECT_FALSE(library.forget_draft(drafts[0].id));
    ASSERT_TRUE(library.drafts(10, drafts));
    EXPECT_EQ(drafts.size(), 2u);
    // The sound of a forgotten draft stays.
    sound_row_t row;
    EXPECT_TRUE(library.find(sound_hash(sound(2, "")), row));
}

TEST(library_open, NewFileIsSetUp)
{
    temp_folder folder;
    // Neither "deep" nor "er" exists yet, so opening the library has to make the folders as well
    // as the file.
    const std::string path = folder / "deep/er/library.sqlite3";
    patch_library library;
    ASSERT_EQ(library.open(path).result, open_result::ok);
    library.close();
    sql_connection db;
    ASSERT_EQ(db.open(path, false, 1000), SQLITE_OK);
    EXPECT_EQ(db.query_int("PRAGMA user_version"), library_schema_version);
    sql_statement mode;
    ASSERT_EQ(mode.prepare(db, "PRAGMA journal_mode"), SQLITE_OK);
    ASSERT_EQ(mode.step(), SQLITE_ROW);
    // The WAL journal mode is stored in the database file, which is why a second, plain connection
    // can see what the library has set.
    EXPECT_EQ(mode.column_text(0), "wal");
    // Opening again finds it at its version and changes nothing.
    mode.finalize();
    // The statement is finalized before this, since SQLite does not fully close a connection that
    // still has one open.
    db.close();
    ASSERT_EQ(library.open(path).result, open_result::ok);
    // A connection that leaves checkpoints to another still writes, and a checkpoint empties the log.
    ASSERT_TRUE(library.set_automatic_checkpoints(false));
    EXPECT_TRUE(library.add(sound(1, "x"), appearance_t::draft(0, 1)));
    EXPECT_TRUE(library.checkpoint());
}

TEST_F(library_fixture, AVariationKeepsItsLineage)
{
    const sound_hash_t parents[2] = {sound_hash(sound(1, "")), sound_hash(sound(2, ""))};
    struct case_t
    {
        int parent_count;
        synth_patch_lineage_t lineage;
    };
    // Every operation, amounts at and between the ends, and seeds that need all 64 bits.
    const case_t cases[] = {
        {1, {synth_patch_variation_mutate, 0, synth_patch_no_parent, 0.3f, 0x0123456789ABCDEFull}},
        {1, {synth_patch_variation_mutate, 0, synth_patch_no_parent, 1.0f, UINT64_MAX}},
        {2, {synth_patch_variation_recombine, 0, 1, 0.7f, 0x8000000000000000ull}},
        {2, {synth_patch_variation_opposite, 0, 1, 0.15f, 1}},
        {2, {synth_patch_variation_crossover, 0, 1, 0.0f, 42}},
        {2, {synth_patch_variation_morph, 0, 1, 0.625f, 0}},
    };
    // All kept as one sound: each lineage is an appearance of its own, and none of them is taken
    // for another.
    const synth_patch_t kept = sound(30, "Kept");
    add_result_t added;
    // `added` is written anew on each pass, but all the cases are one sound, so its id afterwards
    // is good for all of them.
    for (size_t i = 0; i < std::size(cases); ++i)
        ASSERT_TRUE(library.add(kept, appearance_t::variation(parents, cases[i].parent_count, cases[i].lineage,
                                                              int64_t(100 + i)),
                                &added));
    // Kept again as it was: only its time moves.
    ASSERT_TRUE(library.add(kept, appearance_t::variation(parents, 1, cases[0].lineage, 900)));
    ASSERT_TRUE(library.add(kept, appearance_t::bank(appearance_kind::received, 3, 50)));

    std::vector<appearance_row_t> seen;
    ASSERT_TRUE(library.appearances_of(added.sound, seen));
    // Eight adds give seven rows: six lineages and the bank place. The first case, kept again at
    // time 900, moved to the front, and the bank place at time 50 is the last.
    ASSERT_EQ(seen.size(), std::size(cases) + 1);
    EXPECT_EQ(seen.front().where.time_ms, 900);
    EXPECT_FALSE(seen.back().where.has_lineage) << "a bank place has no lineage";
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const case_t& c = cases[i];
        // Rows are sorted by time and case 0 has moved, so each is looked up by operation and
        // seed; the two mutate cases differ only in seed among these. SQLite integers are signed,
        // so seeds such as UINT64_MAX come back equal only if all their bits survive. The last
        // case shows that a seed of 0 still counts as a lineage.
        const auto found = std::find_if(seen.begin(), seen.end(), [&](const appearance_row_t& a) {
            return a.where.has_lineage && a.where.operation == c.lineage.operation && a.where.seed == c.lineage.seed;
        });
        ASSERT_NE(found, seen.end());
        EXPECT_EQ(found->where.kind, appearance_kind::variation);
        // Compared exactly: SQLite keeps reals as doubles, and a float widened to a double and
        // narrowed again is unchanged, even 0.3f.
        EXPECT_EQ(found->where.strength, c.lineage.amount);
        ASSERT_EQ(found->where.parent_count, c.parent_count);
        for (int p = 0; p < c.parent_count; ++p)
            EXPECT_TRUE(found->where.parents[p] == parents[p]);
    }
}

// A library written before variations kept their lineage: the first schema, with sounds,
// appearances, tags, a backup and the search entries as that program wrote them.
void write_first_version(const std::string& path, const std::string& from)
{
    sql_connection db;
    ASSERT_EQ(db.open(path, true, 1000), SQLITE_OK);
    // The first migration alone builds the old tables. The version number is then set by hand, and
    // it is what makes the library take the file for one of version 1.
    ASSERT_EQ(db.exec(migrations[0]), SQLITE_OK);
    ASSERT_EQ(db.exec("PRAGMA user_version = 1"), SQLITE_OK);
    ASSERT_EQ(db.exec(("ATTACH DATABASE '" + from + "' AS later").c_str()), SQLITE_OK);
    // The appearance columns are named because the present table has more of them than the first
    // one, and SELECT * would not fit; this is where the lineage is dropped. For sound_text the
    // rowid is named because SELECT * leaves it out, and without it the entries would be numbered
    // anew. Ids are copied as they are, so a sound keeps its id.
    ASSERT_EQ(db.exec("INSERT INTO sound SELECT * FROM later.sound;"
                      "INSERT INTO sound_block SELECT * FROM later.sound_block;"
                      "INSERT INTO appearance SELECT id, sound, kind, time, name, colour, place, path, parent1, parent2 "
                      "FROM later.appearance;"
                      "INSERT INTO tag SELECT * FROM later.tag;"
                      "INSERT INTO backup SELECT * FROM later.backup;"
                      "INSERT INTO backup_place SELECT * FROM later.backup_place;"
                      "INSERT INTO sound_text (rowid, names, tags, comment, modules) "
                      "SELECT rowid, names, tags, comment, modules FROM later.sound_text;"),
              SQLITE_OK)
        << db.error_text();
    ASSERT_EQ(db.exec("DETACH DATABASE later"), SQLITE_OK);
}

// Gives the name and type of each column in table order, so two files compare equal only if the
// columns also stand in the same order. The list is empty when the file cannot be opened or the
// query prepared.
std::vector<std::string> appearance_columns(const std::string& path)
{
    sql_connection db;
    std::vector<std::string> out;
    if (db.open(path, false, 1000) != SQLITE_OK)
        return out;
    sql_statement q;
    if (q.prepare(db, "SELECT name || ' ' || type FROM pragma_table_info('appearance') ORDER BY cid") != SQLITE_OK)
        return out;
    while (q.step() == SQLITE_ROW)
        out.emplace_back(q.column_text(0));
    return out;
}

TEST(library_open, FirstVersionIsBroughtUpToDateWithItsSounds)
{
    temp_folder folder;
    const std::string source = folder / "source.sqlite3", path = folder / "library.sqlite3";
    const sound_hash_t parents[2] = {sound_hash(sound(1, "")), sound_hash(sound(2, ""))};
    // Declared outside the block because the id is still used after the migration, which must not
    // renumber the sounds.
    int64_t bow = 0;
    {
        patch_library later;
        ASSERT_EQ(later.open(source).result, open_result::ok);
        ASSERT_TRUE(later.add(sound(1, "Glass Bow", 3), appearance_t::bank(appearance_kind::received, 7, 100)));
        add_result_t added;
        ASSERT_TRUE(later.add(sound(2, "Bowed Reed"), appearance_t::variation(parents, 2, {}, 200), &added));
        bow = added.sound;
        ASSERT_TRUE(later.set_tags(bow, {"airy"}));
        // Moves what is still in the write-ahead log into the main file. The end of the block then
        // closes this library before its file is attached by write_first_version.
        ASSERT_TRUE(later.checkpoint());
    }
    write_first_version(path, source);
    const std::string before = read_file(path);

    patch_library library;
    ASSERT_EQ(library.open(path).result, open_result::ok);
    {
        sql_connection db;
        ASSERT_EQ(db.open(path, false, 1000), SQLITE_OK);
        EXPECT_EQ(db.query_int("PRAGMA user_version"), library_schema_version);
    }
    // The source was made by the present library, so it serves as the model: adding columns to an
    // old table must end in the same names, types and order as creating it new.
    EXPECT_EQ(appearance_columns(path), appearance_columns(source)) << "a migrated file is as a new one";

    // Every sound, its patch, appearances, tags and search entry are still there.
    library_stats_t stats;
    ASSERT_TRUE(library.stats(stats));
    EXPECT_EQ(stats.sounds, 2);
    EXPECT_EQ(stats.appearances, 2);
    synth_patch_t patch;
    ASSERT_TRUE(library.patch_of(bow, patch));
    EXPECT_TRUE(sound_hash(patch) == sound_hash(sound(2, "")));
    std::vector<std::string> tags;
    ASSERT_TRUE(library.tags_of(bow, tags));
    EXPECT_EQ(tags, std::vector<std::string>{"airy"});
    std::vector<sound_row_t> rows;
    ASSERT_TRUE(library.search({"bow"}, 0, 10, rows));
    // "bow" is a whole word in "Glass Bow" and the start of one in "Bowed Reed", so two rows show
    // that the search entries of both sounds came through.
    EXPECT_EQ(rows.size(), 2u);
    std::vector<appearance_row_t> seen;
    ASSERT_TRUE(library.appearances_of(bow, seen));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].where.parent_count, 2);
    EXPECT_TRUE(seen[0].where.parents[1] == parents[1]);
    EXPECT_FALSE(seen[0].where.has_lineage) << "kept before lineages were";

    // New variations keep their lineage; opening again changes nothing more.
    const synth_patch_lineage_t lineage{synth_patch_variation_opposite, 0, 1, 0.4f, 77};
    ASSERT_TRUE(library.add(sound(2, "Bowed Reed"), appearance_t::variation(parents, 2, lineage, 300)));
    ASSERT_TRUE(library.appearances_of(bow, seen));
    // Kind, name and parents are those of the migrated variation, but this one has a lineage. It
    // has to become a second row and leave the old one as it was; with time 300 it comes first.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[0].where.has_lineage);
    EXPECT_EQ(seen[0].where.seed, 77u);
    library.close();
    // The library is closed before the file is read, so that its changes are in the main file and
    // not just in the log.
    EXPECT_NE(read_file(path), before);
    ASSERT_EQ(library.open(path).result, open_result::ok);
}

TEST(library_open, NewerFileIsLeftUntouched)
{
    temp_folder folder;
    const std::string path = folder / "library.sqlite3";
    {
        sql_connection db;
        ASSERT_EQ(db.open(path, true, 1000), SQLITE_OK);
        // The version must be higher than library_schema_version for the file to count as newer.
        // Once the library's own version gets to 7, this number has to be raised, along with the
        // one checked below.
        ASSERT_EQ(db.exec("CREATE TABLE future (x); PRAGMA user_version = 7"), SQLITE_OK);
    }
    const std::string before = read_file(path);
    patch_library library;
    const open_status_t status = library.open(path);
    EXPECT_EQ(status.result, open_result::newer);
    EXPECT_EQ(status.file_version, 7);
    EXPECT_NE(status.message.find("newer version"), std::string::npos) << status.message;
    EXPECT_NE(status.message.find("left untouched"), std::string::npos) << status.message;
    EXPECT_FALSE(library.is_open());
    // After a refused open the library has no database, and a call on it must return false and not
    // write anything. The comparison of the bytes comes after this call, so it covers the call
    // too.
    EXPECT_FALSE(library.add(sound(1, "x"), appearance_t::draft(0, 1)));
    EXPECT_EQ(read_file(path), before);
}

TEST(library_open, DamagedFileIsSetAside)
{
    struct case_t
    {
        const char* what;
        std::string bytes;
    };
    // A file that starts like a database and then makes no sense. The 16 bytes copied are the 15
    // characters of SQLite's signature and its closing zero; the 84 bytes of 0xEE fill the rest of
    // the 100-byte header.
    std::string torn_header(4096, '\0');
    std::memcpy(torn_header.data(), "SQLite format 3", 16);
    std::memset(torn_header.data() + 16, 0xEE, 84);
    const case_t cases[] = {
        {"text", "These are not the bytes of a database, but of a note left by someone.\n"},
        {"torn header", torn_header},
        {"random bytes", std::string(8192, '\x5a')},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.what);
        temp_folder folder;
        const std::string path = folder / "library.sqlite3";
        write_file(path, c.bytes);
        patch_library library;
        const open_status_t status = library.open(path);
        ASSERT_EQ(status.result, open_result::set_aside) << status.message;
        EXPECT_EQ(status.set_aside, path + ".damaged");
        EXPECT_NE(status.message.find(path + ".damaged"), std::string::npos);
        // The damaged file is kept byte for byte under its new name, and a fresh library at the
        // old path takes the add that follows.
        EXPECT_EQ(read_file(path + ".damaged"), c.bytes);
        EXPECT_TRUE(library.add(sound(1, "x"), appearance_t::draft(0, 1))) << library.last_error();
        // A second damaged file does not replace the first.
        library.close();
        write_file(path, c.bytes);
        // The name ".damaged" is taken by now, so the second file gets ".damaged.2". The check
        // after this shows that the first one was not overwritten.
        EXPECT_EQ(library.open(path).set_aside, path + ".damaged.2");
        EXPECT_EQ(read_file(path + ".damaged"), c.bytes);
    }
}

TEST(library_open, UnwritablePlaceSaysWhy)
{
    temp_folder folder;
    write_file(folder / "a-file", "x");
    patch_library library;
    // A plain file stands where a folder is needed, so the library cannot be created there. This
    // fails for every user, whereas a folder without write permission would not stop root.
    const open_status_t status = library.open(folder / "a-file/library.sqlite3");
    EXPECT_EQ(status.result, open_result::unwritable);
    EXPECT_NE(status.message.find("a-file"), std::string::npos) << status.message;
    EXPECT_FALSE(library.is_open());
    EXPECT_EQ(library.open("").result, open_result::failed);
}

TEST(library_open, DefaultPathFollowsXdgDataHome)
{
    const char* saved_data = std::getenv("XDG_DATA_HOME");
    // Copied before the first setenv, which may make the pointer from getenv invalid. The pointer
    // itself is used afterwards only to tell whether the variable was set.
    const std::string saved = saved_data != nullptr ? saved_data : "";
    setenv("XDG_DATA_HOME", "/data/here", 1);
    EXPECT_EQ(default_library_path(), "/data/here/Morvane Editor/library.sqlite3");
    // The XDG rules ask for an absolute path and have a relative one ignored, so the default under
    // HOME is expected. HOME must be set for this check.
    setenv("XDG_DATA_HOME", "relative", 1);
    EXPECT_EQ(default_library_path(), std::string(std::getenv("HOME")) + "/.local/share/Morvane Editor/library.sqlite3");
    // The environment belongs to the whole test process, so the variable is put back. The checks
    // above are EXPECTs, so this is reached even when one of them fails.
    if (saved_data != nullptr)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

// Many matches take another way through the indexes than few: both give the order and the
// filters of a plain sort of every sound.
TEST_F(library_fixture, ManyMatchesInTheSameOrderAsFew)
{
    // What the test knows of each sound. The expected results are worked out from these entries in
    // plain C++, without the database's indexes.
    struct entry_t
    {
        int64_t id;
        std::string name;
        int64_t time;
        float load;
        uint8_t colour;
        bool star, hidden;
    };
    std::vector<entry_t> all;
    const char* const words[] = {"Amber", "amber", "Basalt", "Cobalt"};
    ASSERT_TRUE(library.begin_batch());
    // Variant i % 250 and the byte i / 250 together are different for all 2600 sounds: 0 and 250
    // share variant 0 but have 0 and 1 in the second byte. Names come round every 300 sounds, so 0
    // and 300 are both "Amber 0" and the id has to settle their order.
    for (int i = 0; i < 2600; ++i) {
        // Names repeat and differ in case only, so the tie on the id and the folding both count.
        const std::string name = std::string(words[i % 4]) + " " + std::to_string((i * 7) % 300);
        const synth_patch_t patch = sound(i % 250, name.c_str(), uint8_t(i % 9));
        synth_patch_t distinct = patch;
        distinct.modules[osc0 + 3] = uint8_t(i / 250);
        add_result_t added;
        // Times repeat every 1000 sounds, which gives ties in the last seen order as well.
        ASSERT_TRUE(library.add(distinct, appearance_t::in_file("/f", -1, (i * 37) % 1000), &added));
        sound_row_t row;
        // Time and load are read back from the library, since the load is its own estimate and
        // cannot be worked out here.
        ASSERT_TRUE(library.row(added.sound, row));
        all.push_back({added.sound, name, row.last_seen_ms, row.load, uint8_t(i % 9), i % 5 == 0, i % 7 == 0});
    }
    ASSERT_TRUE(library.commit_batch());
    for (const entry_t& e : all) {
        if (e.star) {
            ASSERT_TRUE(library.set_star(e.id, true));
        }
        if (e.hidden) {
            ASSERT_TRUE(library.set_hidden(e.id, true));
        }
    }
    const auto fold = [](std::string s) {
        for (char& c : s)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    struct case_t
    {
        const char* text;    // "amb" matches 1300 sounds, "basalt 1" about 50
        const char* prefix;  // what a matching name starts with, folded
    };
    for (const case_t c : {case_t{"amb", "amber"}, case_t{"basalt 1", "basalt 1"}, case_t{"", ""}}) {
        for (sort_order sort : {sort_order::name, sort_order::last_seen, sort_order::load}) {
            // Filter 0 is the plain search, 1 adds the hidden sounds, and 2 takes starred sounds
            // of the colours 0 to 2 and 6 to 8.
            for (int filter = 0; filter < 3; ++filter) {
                search_query_t q;
                q.text = c.text;
                q.sort = sort;
                q.show_hidden = filter == 1;
                q.favourites_only = filter == 2;
                q.colours = filter == 2 ? 0b111000111 : 0x1FF;
                std::vector<entry_t> expected;
                for (const entry_t& e : all) {
                    const std::string name = fold(e.name);
                    // True when the folded name starts with the prefix. This agrees with the word
                    // search because each name is one word and a number: "basalt 1" asks for the
                    // word "basalt" and a number starting with 1, so "Basalt 1", "Basalt 18" and
                    // "Basalt 102" would all fit.
                    const bool text = name.rfind(c.prefix, 0) == 0;
                    if (text && (q.show_hidden || !e.hidden) && (!q.favourites_only || e.star) && ((q.colours >> e.colour) & 1))
                        expected.push_back(e);
                }
                // Names and loads rise, times fall, and a tie goes to the lower id in all three
                // orders. Ids are unique, so there is just one right order and the results can be
                // compared position by position.
                std::sort(expected.begin(), expected.end(), [&](const entry_t& a, const entry_t& b) {
                    if (sort == sort_order::name)
                        return fold(a.name) != fold(b.name) ? fold(a.name) < fold(b.name) : a.id < b.id;
                    if (sort == sort_order::last_seen)
                        return a.time != b.time ? a.time > b.time : a.id < b.id;
                    return a.load != b.load ? a.load < b.load : a.id < b.id;
                });
                SCOPED_TRACE(std::string(c.text) + " sort " + std::to_string(int(sort)) + " filter " + std::to_string(filter));
                std::vector<int64_t> ids;
                ASSERT_TRUE(library.search_ids(q, ids));
                ASSERT_EQ(ids.size(), expected.size());
                for (size_t i = 0; i < ids.size(); ++i)
                    ASSERT_EQ(ids[i], expected[i].id) << i;
                std::vector<sound_row_t> page;
                ASSERT_TRUE(library.search(q, 10, 25, page));
                // The page skips 10 and takes up to 25: 30 matches would leave 20, and 7 would
                // leave none. The inner minimum keeps the unsigned subtraction from wrapping round
                // when there are fewer than 10.
                ASSERT_EQ(page.size(), std::min<size_t>(25, expected.size() - std::min<size_t>(10, expected.size())));
                for (size_t i = 0; i < page.size(); ++i)
                    ASSERT_EQ(page[i].id, expected[10 + i].id);
            }
        }
    }
}

// The order of many matches is kept in memory: a change made here or by another connection is
// seen by the next search.
TEST_F(library_fixture, ManyMatchesSeeEveryChange)
{
    ASSERT_TRUE(library.begin_batch());
    // The numbers run from 1000 to 2199, all of four digits, so the order of the names as text is
    // also the order in which they were added.
    for (int i = 0; i < 1200; ++i) {
        synth_patch_t patch = sound(i % 250, ("Mossy " + std::to_string(1000 + i)).c_str());
        patch.modules[osc0 + 3] = uint8_t(i / 250);
        ASSERT_TRUE(library.add(patch, appearance_t::in_file("/f", -1, i)));
    }
    ASSERT_TRUE(library.commit_batch());
    // Asks for the first match by name through the same library object each time, so an order left
    // over from an earlier search would show up as the old name.
    const auto first_name = [&] {
        std::vector<sound_row_t> rows;
        EXPECT_TRUE(library.search({"moss"}, 0, 1, rows));
        return rows.empty() ? std::string() : rows[0].name;
    };
    EXPECT_EQ(first_name(), "Mossy 1000");
    sound_row_t row;
    // Rebuilds the sound of the first pass, with 0 in both bytes, to find "Mossy 1000" by its
    // hash.
    synth_patch_t patch = sound(0, "");
    patch.modules[osc0 + 3] = 0;
    ASSERT_TRUE(library.find(sound_hash(patch), row));
    ASSERT_TRUE(library.set_hidden(row.id, true));
    EXPECT_EQ(first_name(), "Mossy 1001");

    // A second library on the same file. The first one is not told of what this one writes and has
    // to find out for itself before it uses the order it holds.
    patch_library other;
    ASSERT_EQ(other.open(path()).result, open_result::ok);
    // Variant 251 lies outside the 0 to 249 used above, so this is a new sound. As text, "Mossy 0"
    // comes before "Mossy 1001" and must take the first place.
    ASSERT_TRUE(other.add(sound(251, "Mossy 0"), appearance_t::draft(0, 5000)));
    EXPECT_EQ(first_name(), "Mossy 0");
    // A rename by a later appearance moves the sound in the order.
    ASSERT_TRUE(other.add(sound(251, "Mossy 9999"), appearance_t::draft(0, 6000)));
    // The renamed sound now sorts last and "Mossy 1000" is still hidden, so "Mossy 1001" leads
    // again.
    EXPECT_EQ(first_name(), "Mossy 1001");
}

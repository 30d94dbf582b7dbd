// The behaviour every store shares, run over each implementation. SQLite stores are reopened
// before the second check so values are seen coming back from the file, not the cache.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/TempFolder.h"

namespace hc {
namespace {

// Each test below is built once per store type. Tests use the store through the KeyValueStore
// interface, so both implementations are held to the same results.
template <class Store>
class KeyValueStoreTest : public testing::Test {
  protected:
    void SetUp() override { Open(); }
    // Turns every captured log line into a failure, so each test also requires the store to work
    // silently. A case that expects a warning does not belong in this fixture.
    void TearDown() override {
        for (const LogEntry& entry : log_.Entries()) ADD_FAILURE() << "unexpected log line: " << entry.text;
    }

    // The assertion returns from Open alone. When that happens during SetUp, GoogleTest skips the
    // test body, so the body can rely on having a store.
    void Open() {
        if constexpr (std::is_same_v<Store, SqliteStore>) {
            StoreOpenError error;
            store_ = SqliteStore::Open(folder_.File("prefs.db"), error);
            ASSERT_NE(store_, nullptr) << error.text;
        } else {
            store_ = std::make_unique<MemoryStore>();
        }
    }

    // Runs `check` now and again after a reopen (a no-op for the memory store).
    template <class Check>
    void CheckNowAndAfterReopen(Check check) {
        check(*store_);
        if constexpr (std::is_same_v<Store, SqliteStore>) {
            // The old store is closed before the file is opened again. No test here calls Commit,
            // so closing must itself save the pending writes for the second check to pass.
            store_.reset();
            Open();
            SCOPED_TRACE("after reopen");
            check(*store_);
        }
    }

    // The reference is valid only until the next reopen, which destroys the store behind it. That
    // is why the checks receive the store as an argument.
    KeyValueStore& store() { return *store_; }

    // Members are destroyed in reverse order: the store closes first, then its folder goes, and
    // the log sink is there from before the first open until the end.
    CaptureSink log_;
    TempFolder folder_;
    std::unique_ptr<KeyValueStore> store_;
};

using StoreTypes = testing::Types<MemoryStore, SqliteStore>;
TYPED_TEST_SUITE(KeyValueStoreTest, StoreTypes);

TYPED_TEST(KeyValueStoreTest, MissingKeysReadAsTheDefault) {
    // In a typed test the fixture is a dependent base class, so its members are found only through
    // `this->`.
    KeyValueStore& store = this->store();
    EXPECT_FALSE(store.HasKey("coins"));
    EXPECT_EQ(store.GetInt("coins"), 0);
    EXPECT_EQ(store.GetInt("coins", 7), 7);
    EXPECT_EQ(store.GetFloat("volume"), 0.0f);
    EXPECT_EQ(store.GetFloat("volume", 0.5f), 0.5f);
    EXPECT_EQ(store.GetString("name"), "");
    EXPECT_EQ(store.GetString("name", "Sailor"), "Sailor");
    // Reading with a default must not create the key.
    EXPECT_TRUE(store.Keys().empty());
}

TYPED_TEST(KeyValueStoreTest, IntsRoundTrip) {
    const std::vector<int> values = {
        0, 1, -1, 1234567, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
    for (std::size_t i = 0; i < values.size(); ++i)
        this->store().SetInt("int/" + std::to_string(i), values[i]);
    this->CheckNowAndAfterReopen([&](KeyValueStore& store) {
        for (std::size_t i = 0; i < values.size(); ++i) {
            const std::string key = "int/" + std::to_string(i);
            EXPECT_TRUE(store.HasKey(key));
            // 42 is not among the values, so a lost entry cannot pass for a stored one.
            EXPECT_EQ(store.GetInt(key, 42), values[i]) << key;
        }
    });
}

TYPED_TEST(KeyValueStoreTest, FloatsRoundTripBitForBit) {
    using Limits = std::numeric_limits<float>;
    // These include values that a conversion easily loses: negative zero, the smallest denormal,
    // the infinities and NaN. SQLite, for example, turns a NaN stored as a real into NULL.
    const std::vector<float> values = {0.0f,
                                       -0.0f,
                                       0.1f,
                                       -3.75f,
                                       Limits::max(),
                                       Limits::lowest(),
                                       Limits::min(),
                                       Limits::denorm_min(),
                                       Limits::infinity(),
                                       -Limits::infinity(),
                                       Limits::quiet_NaN()};
    for (std::size_t i = 0; i < values.size(); ++i)
        this->store().SetFloat("float/" + std::to_string(i), values[i]);
    this->CheckNowAndAfterReopen([&](KeyValueStore& store) {
        for (std::size_t i = 0; i < values.size(); ++i) {
            const std::string key = "float/" + std::to_string(i);
            const float read = store.GetFloat(key, 42.0f);
            // NaN is unequal even to itself, so it is tested by kind, and its exact bits are not
            // compared.
            if (std::isnan(values[i])) {
                EXPECT_TRUE(std::isnan(read)) << key;
            } else {
                // Comparing the bits tells 0.0 from -0.0, which == treats as equal.
                EXPECT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(values[i]))
                    << key << ": wrote " << values[i] << ", read " << read;
            }
        }
    });
}

// Every string is used both as a key and as its own value.
TYPED_TEST(KeyValueStoreTest, StringsOfAnyTextRoundTripAsKeysAndValues) {
    // Covers text that could be taken for SQL, a bound parameter, a number or NULL, as well as
    // bytes that are not valid UTF-8. The explicit length of 10 keeps the zero byte and what
    // follows it; without it the string would end at "nul". Entries must be unique, because the
    // list is compared with Keys(), which names each key once.
    const std::vector<std::string> texts = {
        "",
        "plain",
        "SGFyYm9yIENpdHkgLyBwcmVmcw==",
        "https://example.com/path?a=1&b=two%20words#frag",
        R"(she said "hi" and 'bye' `tick`)",
        "'; DROP TABLE kv; --",
        "\" OR 1=1; --",
        "?1 ?2 :name @name $name %s %n \\",
        "5",
        "-1.5e3",
        "NULL",
        "tabs\tand\nnewlines\r\n",
        "Ünïcödé — 港城 🚢",
        std::string("nul\0inside", 10),
        "\xff\xfe not utf-8",
        "\xed\xa0\x80 lone surrogate",
        "\xc0\xaf overlong slash",
        std::string(100000, 'x'),
    };
    for (const std::string& text : texts) this->store().SetString(text, text);
    this->CheckNowAndAfterReopen([&](KeyValueStore& store) {
        for (const std::string& text : texts) {
            // Cut to 40 bytes so that the 100000-character entry does not flood the failure
            // message.
            EXPECT_TRUE(store.HasKey(text)) << text.substr(0, 40);
            EXPECT_EQ(store.GetString(text, "default"), text) << text.substr(0, 40);
        }
        std::vector<std::string> sorted = texts;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(store.Keys(), sorted);
    });
}

TYPED_TEST(KeyValueStoreTest, ReadingAnotherTypeGivesTheDefaultButIntsReadAsFloats) {
    KeyValueStore& store = this->store();
    store.SetInt("int", 12);
    store.SetFloat("float", 2.5f);
    store.SetString("string", "42");
    // Values are not converted between types, apart from an int read as a float. Even "42" is not
    // parsed as a number. The defaults differ from the stored values, so an unwanted conversion
    // would show.
    this->CheckNowAndAfterReopen([](KeyValueStore& store) {
        EXPECT_EQ(store.GetFloat("int", -1.0f), 12.0f);
        EXPECT_EQ(store.GetString("int", "d"), "d");
        EXPECT_EQ(store.GetInt("float", -1), -1);
        EXPECT_EQ(store.GetString("float", "d"), "d");
        EXPECT_EQ(store.GetInt("string", -1), -1);
        EXPECT_EQ(store.GetFloat("string", -1.0f), -1.0f);
    });
}

TYPED_TEST(KeyValueStoreTest, WritingReplacesValueAndType) {
    KeyValueStore& store = this->store();
    store.SetInt("slot", 5);
    // Reading between the writes gives a cache the chance to hold the old value, so an entry left
    // over from an earlier type would be caught by the next reads.
    EXPECT_EQ(store.GetInt("slot"), 5);
    store.SetString("slot", "five");
    EXPECT_EQ(store.GetInt("slot", -1), -1);
    EXPECT_EQ(store.GetString("slot"), "five");
    store.SetFloat("slot", 5.5f);
    EXPECT_EQ(store.GetString("slot", "d"), "d");
    EXPECT_EQ(store.GetFloat("slot"), 5.5f);
    store.SetInt("slot", 6);
    this->CheckNowAndAfterReopen([](KeyValueStore& store) {
        EXPECT_EQ(store.GetInt("slot"), 6);
        // Four writes of three types must leave one entry, not one for each type.
        EXPECT_EQ(store.Keys(), std::vector<std::string>{"slot"});
    });
}

TYPED_TEST(KeyValueStoreTest, DeleteRemovesOnlyThatKey) {
    KeyValueStore& store = this->store();
    store.SetInt("coins", 10);
    store.SetString("name", "Ada");
    ASSERT_EQ(store.GetInt("coins"), 10);  // cached before the delete
    store.DeleteKey("coins");
    // Deleting a key that does not exist is allowed and must not create it.
    store.DeleteKey("never-written");
    this->CheckNowAndAfterReopen([](KeyValueStore& store) {
        EXPECT_FALSE(store.HasKey("coins"));
        EXPECT_EQ(store.GetInt("coins", -1), -1);
        EXPECT_FALSE(store.HasKey("never-written"));
        EXPECT_EQ(store.GetString("name"), "Ada");
        EXPECT_EQ(store.Keys(), std::vector<std::string>{"name"});
    });
    // The store is fetched anew because the reopen destroyed the SQLite store that the reference
    // at the top refers to.
    this->store().SetInt("coins", 3);
    EXPECT_EQ(this->store().GetInt("coins"), 3);
}

TYPED_TEST(KeyValueStoreTest, KeysAreSortedByByteValue) {
    KeyValueStore& store = this->store();
    for (const char* key : {"b", "\xc3\xa9t\xc3\xa9", "B", "a/b", "a", "10", "9", "a b"})
        store.SetInt(key, 1);
    // Order goes by bytes, not by number or language: "10" precedes "9" because '1' < '9',
    // capitals precede small letters, and a space (0x20) precedes a slash (0x2f). The last key
    // starts with 0xc3 and comes after all ASCII only when bytes are compared as unsigned.
    const std::vector<std::string> expected = {"10", "9", "B", "a", "a b", "a/b", "b", "\xc3\xa9t\xc3\xa9"};
    this->CheckNowAndAfterReopen([&](KeyValueStore& store) { EXPECT_EQ(store.Keys(), expected); });
}

}  // namespace
}  // namespace hc

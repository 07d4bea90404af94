// Run-time dictionaries, the system registry and services.
#include "rx/AcEditor.h"
#include "rx/AcRxDynamicLinker.h"
#include "rx/AcRxService.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Exercises run-time dictionaries on their own and then the process-wide ones built on them. Keys
// walks an iterator to the end, so a test can compare the order in which entries are visited. The
// first dictionary merely refers to its objects, while the second owns them and deletes them with
// itself. The registry and service tests work on state shared by the whole process, so the service
// test removes what it registers.
std::vector<std::wstring> Keys(const AcRxDictionary& dict, AcRx::DictIterType type)
{
    std::vector<std::wstring> keys;
    std::unique_ptr<AcRxDictionaryIterator> it(dict.newIterator(type));
    for (; !it->done(); it->next())
        keys.push_back(it->key());
    return keys;
}

TEST(RxDictionary, PutReplaceRemoveAndIds)
{
    AcRxDictionary dict;
    // Objects on the stack can be values here because a dictionary made with the defaults does not
    // delete what it holds.
    AcRxService a, b, c;
    Adesk::UInt32 idB = 0;
    EXPECT_EQ(dict.atPut(L"b", &b, idB), nullptr);
    EXPECT_EQ(dict.atPut(L"a", &a), nullptr);
    EXPECT_EQ(dict.numEntries(), 2u);
    EXPECT_EQ(dict.at(L"b"), &b);
    EXPECT_EQ(dict.at(idB), &b);
    EXPECT_STREQ(dict.keyAt(idB), L"b");
    EXPECT_EQ(dict.idAt(L"b"), idB);
    EXPECT_EQ(dict.at(L"B"), nullptr) << "keys are case-sensitive by default";

    // Replacing answers the previous object and keeps the id.
    Adesk::UInt32 idAgain = 0;
    EXPECT_EQ(dict.atPut(L"b", &c, idAgain), &b);
    EXPECT_EQ(idAgain, idB);
    EXPECT_EQ(dict.at(L"b"), &c);

    EXPECT_EQ(Keys(dict, AcRx::kDictSorted), (std::vector<std::wstring>{L"a", L"b"}));
    // Collated order is the order of insertion: b was put before a, and replacing its object did
    // not move it.
    EXPECT_EQ(Keys(dict, AcRx::kDictCollated), (std::vector<std::wstring>{L"b", L"a"}));

    // The entry is renamed in place, so it keeps its object and its id; a key already in use is
    // refused.
    EXPECT_TRUE(dict.resetKey(L"b", L"z"));
    EXPECT_FALSE(dict.resetKey(L"z", L"a")) << "the new key is taken";
    EXPECT_EQ(dict.at(L"z"), &c);
    EXPECT_EQ(dict.idAt(L"z"), idB);

    EXPECT_EQ(dict.remove(L"z"), &c);
    EXPECT_EQ(dict.remove(L"z"), nullptr);
    EXPECT_FALSE(dict.has(idB));
    EXPECT_EQ(dict.keyAt(idB), nullptr);
    // Ids of removed entries are not reused.
    Adesk::UInt32 idNew = 0;
    dict.atPut(L"n", &b, idNew);
    EXPECT_NE(idNew, idB);

    // Bad keys change nothing.
    EXPECT_EQ(dict.atPut(nullptr, &a), nullptr);
    EXPECT_EQ(dict.atPut(L"", &a), nullptr);
    EXPECT_EQ(dict.at(static_cast<const ACHAR*>(nullptr)), nullptr);
    EXPECT_FALSE(dict.has(static_cast<const ACHAR*>(nullptr)));
    // The two entries are a and n; the attempts with a null or empty key added nothing.
    EXPECT_EQ(dict.numEntries(), 2u);
}

TEST(RxDictionary, CaseInsensitiveDictionaryDeletesWhatItHolds)
{
    auto* dict = new AcRxDictionary(/*deletesObjects*/ true, /*caseSensitive*/ false);
    auto* first = new AcRxService();
    dict->atPut(L"Service", first);
    EXPECT_TRUE(dict->has(L"SERVICE"));
    AcRxObject* previous = dict->atPut(L"service", new AcRxService());
    EXPECT_EQ(previous, first) << "the same key in another letter case";
    // The replaced object is handed back, not deleted, even by a dictionary that deletes its
    // objects, so the caller has to delete it.
    delete previous;
    EXPECT_EQ(dict->numEntries(), 1u);
    // The first entry put into a new dictionary has id 0, and the replacement kept it.
    EXPECT_STREQ(dict->keyAt(0), L"Service") << "the key keeps the case it was put with";
    delete dict; // deletes the service it still holds (the leak check would see it otherwise)
}

TEST(RxSystemRegistry, HoldsTheLinkerTheEventObjectAndTheServices)
{
    AcRxDictionary* registry = acrxSysRegistry();
    ASSERT_NE(registry, nullptr);
    EXPECT_EQ(acrxSysRegistry(), registry);
    EXPECT_NE(acrxDynamicLinker, nullptr);
    EXPECT_NE(acrxServiceDictionary, nullptr);
    ASSERT_NE(acrxEvent, nullptr);
    // The editor is the event object itself.
    EXPECT_EQ(static_cast<AcRxEvent*>(acedEditor), acrxEvent);
    EXPECT_EQ(AcRxDynamicLinker::cast(registry->at(L"AcRxEvent")), nullptr) << "cast checks the class";
}

TEST(RxServices, RegisterQueryUnregister)
{
    EXPECT_FALSE(acrxServiceIsRegistered(L"TestService"));
    AcRxObject* service = acrxRegisterService(L"TestService");
    ASSERT_NE(AcRxService::cast(service), nullptr);
    EXPECT_EQ(acrxRegisterService(L"TestService"), service) << "a second registration answers the first";
    EXPECT_TRUE(acrxServiceIsRegistered(L"TestService"));
    // Two registrations made one entry and no count, so a single unregister removes the service.
    EXPECT_TRUE(acrxUnregisterService(L"TestService"));
    EXPECT_FALSE(acrxServiceIsRegistered(L"TestService"));
    EXPECT_FALSE(acrxUnregisterService(L"TestService"));
    EXPECT_EQ(acrxRegisterService(nullptr), nullptr);
    EXPECT_FALSE(acrxServiceIsRegistered(nullptr));
}
} // namespace

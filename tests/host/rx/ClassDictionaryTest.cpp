// The class dictionary: registration by name, parent linking, derivation and deletion.
#include "rx/AcRxClass.h"

#include <gtest/gtest.h>

namespace
{
TEST(ClassDictionary, RegistersLinksAndDeletes)
{
    // A child named before its parent is linked by the next hierarchy build.
    AcRxClass* child = newAcRxClass(L"TestChild", L"TestParent", 0, nullptr, L"TESTCHILD", L"app");
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->myParent(), nullptr);
    AcRxClass* parent = newAcRxClass(L"TestParent", L"AcRxObject");
    acrxBuildClassHierarchy();
    EXPECT_EQ(child->myParent(), parent);
    EXPECT_TRUE(child->isDerivedFrom(AcRxObject::desc()));
    EXPECT_FALSE(parent->isDerivedFrom(child));
    EXPECT_EQ(acrxFindAcRxClass(L"TestChild"), child);
    EXPECT_EQ(acrxFindAcRxClassByDxfName(L"TESTCHILD"), child);
    // A second registration under the same name answers the first class.
    EXPECT_EQ(newAcRxClass(L"TestChild", L"AcRxObject"), child);

    deleteAcRxClass(child);
    deleteAcRxClass(parent);
    EXPECT_EQ(acrxFindAcRxClass(L"TestChild"), nullptr);
    EXPECT_EQ(acrxFindAcRxClass(L"TestParent"), nullptr);
}
} // namespace

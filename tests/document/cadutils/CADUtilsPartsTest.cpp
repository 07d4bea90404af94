// CAD utilities over parts: piping parts, selection through the product, the connector at a connection tag
// and its gap, the parts connected to a part in a spool's views, and finding a tag in a list.
#include "db/AcDbTransactionManager.h"
#include "document/CADUtils.h"
#include "ge/AcGeExtents3d.h"
#include "spool/SpoolDetails.h"

#include "CADUtilsTestDrawing.h"
#include "support/ScriptedCallbackARX.h"

using Dorvantix::CAD::CADUtils;
using Dorvantix::Spool::ConnectionTag;
using Dorvantix::Spool::TKVREntityId2ConnectionTagMap;
using TagList = AcArray<TKVREntityId2ConnectionTagMap>;

using CADUtilsParts = CADUtilsTestDrawing;

// The part's own logical library settles it, even with no product set; otherwise the part's
// library name is looked up in the list the product hands out. A null part answers false.
TEST_F(CADUtilsParts, PipingByLogicalLibraryOrByTheProductsList)
{
    EXPECT_FALSE(CADUtils::isPiping(nullptr));
    // All three parts lack connectors, so only the library names can make a difference.
    std::unique_ptr<TKVREntity> logical(NewPart({}, L"Pipe Lib"));
    logical->m_strLogicalLibrary = L"Piping";
    std::unique_ptr<TKVREntity> listed(NewPart({}, L"Pipe Lib"));
    std::unique_ptr<TKVREntity> duct(NewPart({}, L"Ductwork"));

    EXPECT_TRUE(CADUtils::isPiping(logical.get()));
    EXPECT_FALSE(CADUtils::isPiping(listed.get())); // no product to ask

    // Constructing the product puts it in the callback places, so it has to come after the checks
    // that need no product.
    ScriptedCallbackARX product;
    product.m_saPipingLibraryNames.Add(L"Steel");
    product.m_saPipingLibraryNames.Add(L"Pipe Lib");
    EXPECT_TRUE(CADUtils::isPiping(listed.get()));
    EXPECT_FALSE(CADUtils::isPiping(duct.get()));
    // One request for each of the two calls just above: the list is fetched anew every time, which
    // is why the changed list below takes effect at once.
    EXPECT_EQ(product.Calls("GetPipingLibraryNames"), 2);
    product.m_saPipingLibraryNames.RemoveAll();
    product.m_saPipingLibraryNames.Add(L"pipe lib"); // names compare exactly
    EXPECT_FALSE(CADUtils::isPiping(listed.get()));
}

// The utilities' callback place is apart from the part's: the product sets each on its own.
TEST_F(CADUtilsParts, CallbackPlaceIsTheUtilitiesOwn)
{
    ScriptedCallbackARX product; // sets both places
    SetPartCallbackARX(nullptr);
    EXPECT_EQ(CADUtils::getCallbackARX(), &product);
    EXPECT_EQ(UtilsCallbackARX(), &product);
    // Cleared through the class, the place reads null through the free function and the static
    // member as well: all of them reach the same pointer.
    CADUtils::setCallbackARX(nullptr);
    EXPECT_EQ(UtilsCallbackARX(), nullptr);
    EXPECT_EQ(CADUtils::m_pCallbackARX, nullptr);
    // The other way round, a set through the free function is read back through the class, while
    // the part's place stays null from the clearing above.
    SetUtilsCallbackARX(&product);
    EXPECT_EQ(CADUtils::getCallbackARX(), &product);
    EXPECT_EQ(PartCallbackARX(), nullptr);
}

TEST_F(CADUtilsParts, SelectionGoesToTheProduct)
{
    // With no product set the selection answers false; once there is one, each call must reach it,
    // which the call counts show.
    AcDbObjectIdArray ids;
    EXPECT_FALSE(CADUtils::getSelectionSetInPaperSpaceViewportByCrossingWindow(ids, AcDbObjectId::kNull));
    ScriptedCallbackARX product;
    EXPECT_EQ(CADUtils::getCallbackARX(), &product);
    CADUtils::getSelectionSetInPaperSpaceViewportByCrossingWindow(ids, AcDbObjectId::kNull);
    EXPECT_EQ(product.Calls("SelectInViewportByCrossingWindow"), 1);
    const AcGeExtents3d window(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 10, 10));
    EXPECT_FALSE(CADUtils::getSelectionSetByCrossingWindow(ids, window, true));
    EXPECT_EQ(product.Calls("SelectByCrossingWindow"), 1);
}

// The first location decides before the second; within a location the part's connector order does.
TEST_F(CADUtilsParts, ConnectorAtTheTagsEnds)
{
    // Connectors "2" and "3" share a location, so only their order in the part can choose between
    // them.
    std::unique_ptr<TKVREntity> part(NewPart({{L"1", L"0 0 0"}, {L"2", L"10 0 0"}, {L"3", L"10 0 0"}}));
    // In the first row (10,0,0) matches "2" ahead of "3", and the origin, which would give "1", is
    // not consulted. In the second, nothing lies at (5,5,5), so the origin gives "1". A z of 1e-12
    // still matches, while 0.1 off in x does not.
    const struct
    {
        AcGePoint3d first, second;
        const wchar_t* expected; // null: none
    } cases[] = {
        {AcGePoint3d(10, 0, 0), AcGePoint3d::kOrigin, L"2"},
        {AcGePoint3d(5, 5, 5), AcGePoint3d::kOrigin, L"1"},
        {AcGePoint3d(10, 0, 1e-12), AcGePoint3d(5, 5, 5), L"2"},
        {AcGePoint3d(5, 5, 5), AcGePoint3d(10.1, 0, 0), nullptr},
    };
    for (const auto& c : cases)
    {
        ConnectionTag tag;
        tag.SetLocation1(c.first);
        tag.SetLocation2(c.second);
        const Connector* found = CADUtils::getConnector(tag, part.get());
        // A missing connector is compared as the text "none", so a null result is never
        // dereferenced and a failure prints readable names.
        EXPECT_EQ(found == nullptr ? CString(L"none") : found->m_strName,
                  CString(c.expected == nullptr ? L"none" : c.expected));
    }
    EXPECT_EQ(CADUtils::getConnector(ConnectionTag(), nullptr), nullptr);
}

TEST_F(CADUtilsParts, GapOfAnOpenTagIsZeroAndStoredWhenAsked)
{
    const AcDbObjectId partId = AddPart({{L"1", L"0 0 0"}});
    ConnectionTag tag;
    tag.SetEntityId1(partId);
    tag.SetGapDistance(5.0);
    // The tag has only its first end, so it is open. The cast chooses between the overload taking
    // a transaction and the one taking a part. With false as the last argument the stored 5.0
    // survives; with true below it is overwritten by the zero.
    EXPECT_EQ(CADUtils::getGapDistance(tag, static_cast<AcTransaction*>(nullptr), false), 0.0);
    EXPECT_EQ(tag.GetGapDistance(), 5.0);
    EXPECT_EQ(CADUtils::getGapDistance(tag, static_cast<const TKVREntity*>(nullptr), true), 0.0);
    EXPECT_EQ(tag.GetGapDistance(), 0.0);

    // A closed tag read through a transaction, directly, and with a first end that is not a part.
    tag.SetEntityId2(AddPart({{L"1", L"0 0 0"}}));
    // Set away from zero again, so that the zero read after the transaction proves the gap was
    // stored.
    tag.SetGapDistance(5.0);
    AcTransaction* transaction = acdbTransactionManager->startTransaction();
    EXPECT_EQ(CADUtils::getGapDistance(tag, transaction, true), 0.0);
    acdbTransactionManager->endTransaction();
    EXPECT_EQ(tag.GetGapDistance(), 0.0);
    EXPECT_EQ(CADUtils::getGapDistance(tag, static_cast<AcTransaction*>(nullptr), false), 0.0);
    EXPECT_TRUE(CADUtils::objectExists(partId)); // closed again
    // A line opens as an entity but not as a part; the gap is then zero.
    tag.SetEntityId1(AddLine());
    EXPECT_EQ(CADUtils::getGapDistance(tag, static_cast<AcTransaction*>(nullptr), false), 0.0);
}

TEST_F(CADUtilsParts, LookupFindsTheSameConnectionOfThePartWhateverItsGap)
{
    const AcDbObjectId p = AddPart({}), q = AddPart({});
    // The same joint seen from either side. The swapped tag passes -X as its first out vector, so
    // q points along -X and p along +X in both.
    ConnectionTag pq(MakeConnection(p, L"1", AcGePoint3d(1, 0, 0), q, L"2"));
    ConnectionTag qp(
        MakeConnection(q, L"2", AcGePoint3d(1, 0, 0), p, L"1", -AcGeVector3d::kXAxis)); // swapped
    ConnectionTag other(MakeConnection(p, L"2", AcGePoint3d(2, 0, 0), q, L"1"));
    const AcDbObjectId tagId = AddLine();
    pq.SetTagId(tagId);
    pq.SetGapDistance(0.5);
    // Entry 0 has the right part but another connection, entry 1 the right connection under the
    // other part, and entry 2 both, so looking up p must pass over the first two and answer 2.
    const TagList list{TKVREntityId2ConnectionTagMap(p, other), TKVREntityId2ConnectionTagMap(q, pq),
                       TKVREntityId2ConnectionTagMap(p, pq)};

    EXPECT_EQ(CADUtils::lookupConnection(TKVREntityId2ConnectionTagMap(p, qp), list, true), 2);
    EXPECT_EQ(CADUtils::lookupConnection(TKVREntityId2ConnectionTagMap(q, qp), list, true), 1);
    // With false the tag ids must agree too: only pq has one so far, and the lookup succeeds once
    // qp is given the same id.
    EXPECT_EQ(CADUtils::lookupConnection(TKVREntityId2ConnectionTagMap(p, qp), list, false), -1); // tag ids
    qp.SetTagId(tagId);
    EXPECT_EQ(CADUtils::lookupConnection(TKVREntityId2ConnectionTagMap(p, qp), list, false), 2);
    EXPECT_EQ(CADUtils::lookupConnection(TKVREntityId2ConnectionTagMap(p, ConnectionTag()), list, true), -1);
}

TEST_F(CADUtilsParts, ConnectedPartsOfASpoolsViews)
{
    const AcDbObjectId p = AddPart({}), q = AddPart({}), r = AddPart({}), s = AddPart({});
    SpoolDetails spool;
    spool.SetSpoolName(L"Spool 1");
    int number = 0;
    // Seen from p, the first view leads to q and the second to r, which the caller's list already
    // holds. The third joins q and s without touching p, so s must stay out: connections are not
    // followed further.
    for (const auto& ends : {std::pair{p, q}, std::pair{r, p}, std::pair{q, s}})
    {
        CString name;
        name.Format(L"View %d", ++number);
        Dorvantix::Spool::View view(name);
        view.AddTKVREntityId2ConnectionTagMap(
            ends.first,
            ConnectionTag(MakeConnection(ends.first, L"1", AcGePoint3d(1, 0, 0), ends.second, L"2")));
        // Every view also holds this tag of p's connector "3", whose second end is null.
        view.AddTKVREntityId2ConnectionTagMap(p,
                                              ConnectionTag(MakeConnection(p, L"3", AcGePoint3d(9, 0, 0))));
        ASSERT_GE(spool.AddView(view, false), 0);
    }
    AcDbObjectIdArray ids{r};
    CADUtils::findConnectedParts(&spool, p, ids, false);
    EXPECT_EQ(ids, (AcDbObjectIdArray{r, q})); // each once; the open tag names no other part
    // A null spool or a null part leaves the list as it was, still two ids long.
    CADUtils::findConnectedParts(nullptr, p, ids, false);
    CADUtils::findConnectedParts(&spool, AcDbObjectId::kNull, ids, false);
    EXPECT_EQ(ids.length(), 2);
}

// The connection graph built through its index against the graph built by trying every record, on random
// drawings: runs in many directions, branches, taps and hangers on hosts, joint gaps, duplicate ends and
// near misses just within and just outside the tolerances. Both must give the same records in the same
// order (so the same winner wherever several open ends qualify) and the same answers to the queries.
#include "GraphTestDrawing.h"
#include "capture/CaptureTestSupport.h"

#include "document/DocData.h"
#include "settings/JointDetails.h"
#include "settings/TKVRDrawingSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace
{
struct End
{
    std::wstring name, type;
    AcGePoint3d location;
    AcGeVector3d out, up;
    std::wstring size1 = L"10", size2 = L"10";
};

struct PartSpec
{
    std::vector<End> ends;
    std::wstring joint;      // names all four joints of each rectangular end, when set
    double hostLength = 0.0; // a host with top and bottom faces of this length (at z = 1 and -1), when set
};

std::wstring Text(const AcGePoint3d& p)
{
    return GraphTestDrawing::Point(p.x, p.y, p.z);
}

std::wstring Text(const AcGeVector3d& v)
{
    std::wostringstream text;
    text.precision(17);
    text << v.x << L" " << v.y << L" " << v.z;
    return text.str();
}

TKVREntity* MakePart(const PartSpec& spec)
{
    auto* part = new TKVREntity();
    part->m_strLibrary = L"Rectangular";
    for (const End& end : spec.ends)
    {
        auto* connector = new Connector();
        connector->m_strName = end.name.c_str();
        connector->m_strType = end.type.c_str();
        connector->m_strLocation = Text(end.location).c_str();
        connector->m_strOutVector = Text(end.out).c_str();
        connector->m_strUpVector = Text(end.up).c_str();
        connector->m_strSize1 = end.size1.c_str();
        connector->m_strSize2 = end.size2.c_str();
        part->AddConnector(connector);
        if (spec.joint.empty() || end.type != L"Rectangular")
            continue;
        const CString letters = end.name == L"1" ? L"AB" : L"CD";
        for (const CString& letter : {letters.Left(1), letters.Mid(1, 1)})
            for (const wchar_t* digit : {L"1", L"2"})
            {
                const CString parameter = CString(L"Connector ") + letter + digit;
                part->AddParameter(parameter, parameter, spec.joint.c_str(), 0, L"", L"", false, false, false,
                                   false, L"");
            }
    }
    // Every host's body spans the same band across y, so that a tap or hanger finds several hosts under it.
    if (spec.hostLength > 0.0)
    {
        part->AddGeometry(NewBoxFaceSet(AcGePoint3d(0, -100, -1), AcGeVector3d(spec.hostLength, 80, 2)));
        part->AddGeometry(new HangerSurfaceGeometry(spec.hostLength, 1.0));
    }
    return part;
}

// Random drawings; every distance is a multiple of a quarter so that meeting ends meet exactly.
class DrawingGenerator
{
public:
    explicit DrawingGenerator(unsigned seed, bool joints) : m_random(seed), m_joints(joints) {}

    std::vector<PartSpec> Generate()
    {
        m_parts.clear();
        const int runs = Uniform(4, 8);
        for (int r = 0; r < runs; ++r)
            AddRun(AcGePoint3d(Uniform(-40, 40), Uniform(-40, 40), Uniform(-40, 40)), Direction(), 0);
        // A run far out, beyond the index's grid.
        AddRun(AcGePoint3d(3e12, 0, 0), AcGeVector3d::kXAxis, 0);
        // A run starting at the origin, where records of no part wait (added by the test).
        AddRun(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, 0, 2);
        AddHostsAndTaps();
        return m_parts;
    }

private:
    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    bool Chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(m_random) < p; }
    template <class T> const T& Pick(const std::vector<T>& items)
    {
        return items[static_cast<std::size_t>(Uniform(0, static_cast<int>(items.size()) - 1))];
    }

    AcGeVector3d Direction()
    {
        static const std::vector<AcGeVector3d> directions = {
            AcGeVector3d::kXAxis, -AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,  -AcGeVector3d::kYAxis,
            AcGeVector3d::kZAxis, -AcGeVector3d::kZAxis, AcGeVector3d(1, 1, 0), AcGeVector3d(1, -2, 3)};
        return Pick(directions).normal();
    }

    static AcGeVector3d UpFor(const AcGeVector3d& dir)
    {
        if (std::fabs(dir.z) > 0.9)
            return AcGeVector3d::kXAxis;
        return (AcGeVector3d::kZAxis - dir * dir.z).normal();
    }

    // The joint gap between two pieces of a run and the joint both name.
    std::wstring Joint(double& gap)
    {
        gap = 0.0;
        if (!m_joints)
            return L"";
        static const std::vector<std::wstring> joints = {L"Flush", L"Half", L"Two", L"Loose"};
        const std::wstring joint = Pick(joints);
        gap = joint == L"Half" ? 0.5 : joint == L"Two" ? 2.0 : 0.0;
        return joint;
    }

    // A nudge of a meeting end: within or outside the location tolerance (0.01) across or along the
    // run, or its out vector turned by just under or over the facing tolerance (0.01 rad).
    void Nudge(End& end, const AcGeVector3d& dir)
    {
        const double amounts[] = {0.009, 0.011};
        const double amount = amounts[Uniform(0, 1)];
        const AcGeVector3d across = dir.perpVector().normal();
        switch (Uniform(0, 2))
        {
        case 0:
            end.location += across * amount;
            break;
        case 1:
            end.location += dir * amount;
            break;
        default:
            end.out.rotateBy(amount, across);
            break;
        }
    }

    // pieces (2 to 6 unless given) straight pieces from start along dir, some a tee with a branch run of
    // their own (to a depth of two), some doubled.
    void AddRun(AcGePoint3d start, const AcGeVector3d& dir, int depth, int pieces = 0)
    {
        const std::vector<std::wstring> types = {L"Rectangular", L"Round", L"FlatOval"};
        const std::wstring type = Pick(types);
        const AcGeVector3d up = UpFor(dir);
        const double length = 2.5 * Uniform(2, 5);
        if (pieces == 0)
            pieces = Uniform(2, 6);
        for (int k = 0; k < pieces; ++k)
        {
            double gap = 0.0;
            PartSpec part;
            part.joint = type == L"Rectangular" ? Joint(gap) : L"";
            const AcGePoint3d end = start + dir * length;
            part.ends.push_back({L"1", type, start, -dir, up});
            part.ends.push_back({L"2", type, end, dir, up});
            if (k > 0 && Chance(0.3))
                Nudge(part.ends[0], dir);
            if (Chance(0.1))
                part.ends[0].size1 = L"12";
            const bool tee = depth < 2 && Chance(0.2);
            const AcGeVector3d side = dir.perpVector().normal();
            if (tee)
                part.ends.push_back({L"3", type, start + dir * (length / 2.0) + side * 2.0, side, dir});
            m_parts.push_back(part);
            if (Chance(0.15))
                m_parts.push_back(part);
            if (tee)
                AddRun(start + dir * (length / 2.0) + side * 2.0, side, depth + 1);
            start = end + dir * gap;
        }
    }

    // Hosts along X, each with a tap surface over its length at z = 1 (so a tap there sits on every
    // host that covers its x), and taps and hangers on them, a few just off the surface.
    void AddHostsAndTaps()
    {
        const int hosts = Uniform(1, 3);
        for (int h = 0; h < hosts; ++h)
        {
            PartSpec host;
            const double y = 30.0 * h - 90.0;
            host.ends.push_back(
                {L"1", L"Round", AcGePoint3d(0, y, 0), -AcGeVector3d::kXAxis, AcGeVector3d::kZAxis});
            host.ends.push_back(
                {L"2", L"Round", AcGePoint3d(10, y, 0), AcGeVector3d::kXAxis, AcGeVector3d::kZAxis});
            host.hostLength = 10.0;
            m_parts.push_back(host);
        }
        const int taps = Uniform(1, 4);
        for (int t = 0; t < taps; ++t)
        {
            PartSpec tap;
            const double x = 2.5 * Uniform(-1, 5);
            const double off = Chance(0.3) ? 0.002 : 0.0;
            if (Chance(0.7))
                tap.ends.push_back({L"1", Chance(0.5) ? L"RoundTap" : L"RectangularTap",
                                    AcGePoint3d(x, -60, 1 + off), -AcGeVector3d::kZAxis,
                                    AcGeVector3d::kXAxis});
            else
                tap.ends.push_back({L"1", L"Hanger", AcGePoint3d(x, -60, -1 - off), AcGeVector3d::kZAxis,
                                    AcGeVector3d::kXAxis});
            m_parts.push_back(tap);
        }
    }

    std::mt19937 m_random;
    bool m_joints;
    std::vector<PartSpec> m_parts;
};

std::wstring Describe(const Connection& c)
{
    std::wostringstream text;
    text.precision(17);
    text << c.m_eType << L" " << c.m_dSize1 << L"x" << c.m_dSize2;
    auto end = [&text](const AcDbObjectId& id, const CString& name, const AcGePoint3d& at,
                       const AcGeVector3d& out, const AcGeVector3d& up, const CString* joints, bool flag)
    {
        text << L" | " << (id.isNull() ? 0 : id.handle().value()) << L":" << name.GetString() << L" @" << at.x
             << L"," << at.y << L"," << at.z << L" out " << out.x << L"," << out.y << L"," << out.z << L" up "
             << up.x << L"," << up.y << L"," << up.z << L" " << joints[0].GetString() << L"/"
             << joints[2].GetString() << L" " << flag;
    };
    end(c.m_entityId1, c.m_strConnectorName1, c.m_ptLocation1, c.m_vecOut1, c.m_vecUp1, c.m_strJoints1,
        c.m_bEntityFlag1);
    end(c.m_entityId2, c.m_strConnectorName2, c.m_ptLocation2, c.m_vecOut2, c.m_vecUp2, c.m_strJoints2,
        c.m_bEntityFlag2);
    return text.str();
}

// The whole graph and the answers of its queries about every part, as text.
std::vector<std::wstring> Snapshot(const EntitySystem& graph, const std::vector<AcDbObjectId>& parts)
{
    std::vector<std::wstring> lines;
    for (int i = 0; i < graph.Count(); ++i)
    {
        Connection record;
        graph.GetConnection(i, record);
        lines.push_back(Describe(record));
    }
    auto ids = [](const AcDbObjectIdArray& list)
    {
        std::wstring text;
        for (int i = 0; i < list.length(); ++i)
            text += std::to_wstring(list[i].handle().value()) + L" ";
        return text;
    };
    for (const AcDbObjectId& part : parts)
    {
        std::wstring line = std::to_wstring(part.handle().value()) + L":";
        AcDbObjectIdArray list;
        graph.GetConnectedEntitiesFor(part, list, false);
        line += L" next " + ids(list);
        list.removeAll();
        graph.GetConnectedEntitiesFor(part, list, true);
        line += L" all " + ids(list);
        graph.GetTapEntitiesFor(part, list);
        line += L" taps " + ids(list);
        graph.GetHangerEntitiesFor(part, list);
        line += L" hangers " + ids(list);
        AcArray<Connection> records;
        graph.GetOpenConnectionsFor(part, records);
        line += L" open " + std::to_wstring(records.length());
        records.removeAll();
        graph.GetClosedConnectionsFor(part, records);
        line += L" closed " + std::to_wstring(records.length());
        for (const wchar_t* name : {L"1", L"2", L"3"})
        {
            AcGePoint3d point;
            line += graph.IsConnectionClosed(part, name, point) ? L" +" : L" -";
        }
        lines.push_back(line);
    }
    return lines;
}

class EntitySystemIndexTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previousWorking = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(m_drawing.Database());
        m_settings = DocData::GetDocData(m_drawing.Database())->GetDrawingSettings(false);
        if (m_settings == nullptr)
            return;
        m_jointCount = m_settings->m_joints.length();
        // Joints that fit each other, with their gaps, and one that fits nothing.
        const std::pair<const wchar_t*, double> joints[] = {{L"Flush", 0.0}, {L"Half", 0.5}, {L"Two", 2.0}};
        for (const auto& [id, gap] : joints)
        {
            auto* joint = new JointDetails();
            joint->m_strId = id;
            joint->m_dGap = gap;
            for (const auto& [other, ignored] : joints)
                joint->m_saCompatibleJointIds.Add(other);
            m_settings->m_joints.append(joint);
        }
        auto* loose = new JointDetails();
        loose->m_strId = L"Loose";
        m_settings->m_joints.append(loose);
    }

    void TearDown() override
    {
        if (m_settings != nullptr)
            while (m_settings->m_joints.length() > m_jointCount)
            {
                delete m_settings->m_joints.last();
                m_settings->m_joints.removeLast();
            }
        acdbHostApplicationServices()->setWorkingDatabase(m_previousWorking);
    }

    // Builds the graph of the parts the way the search asks: parts updated in a shuffled order, some of
    // them again, some then removed; the snapshot of the result.
    std::vector<std::wstring> Build(EntitySystem::OpenEndSearch search,
                                    const std::vector<AcDbObjectId>& parts, unsigned seed)
    {
        EntitySystem* graph = m_drawing.Graph();
        graph->SetOpenEndSearch(search);
        graph->RemoveAll();
        // Records of no part at the origin, facing +X: their frame puts a meeting end at the origin.
        for (const Connector::ConnectorType type :
             {Connector::kRectangular, Connector::kRound, Connector::kFlatOval})
        {
            Connection stray;
            stray.m_eType = type;
            stray.m_dSize1 = stray.m_dSize2 = 10.0;
            stray.m_strConnectorName1 = L"1";
            graph->Append(stray);
        }
        std::mt19937 random(seed);
        std::vector<AcDbObjectId> order = parts;
        std::shuffle(order.begin(), order.end(), random);
        for (const AcDbObjectId& id : order)
            m_drawing.Update(id);
        std::shuffle(order.begin(), order.end(), random);
        for (std::size_t i = 0; i < order.size() / 5; ++i)
            m_drawing.Update(order[i]);
        std::shuffle(order.begin(), order.end(), random);
        for (std::size_t i = 0; i < order.size() / 10; ++i)
            m_drawing.Remove(order[i]);
        std::vector<std::wstring> snapshot = Snapshot(*graph, parts);
        graph->SetOpenEndSearch(EntitySystem::OpenEndSearch::kIndexed);
        return snapshot;
    }

    GraphTestDrawing m_drawing;
    TKVRDrawingSettings* m_settings = nullptr;
    AcDbDatabase* m_previousWorking = nullptr;
    int m_jointCount = 0;
};
} // namespace

TEST_F(EntitySystemIndexTest, IndexedGraphIsTheGraphOfTryingEveryRecord)
{
    int closed = 0;
    int open = 0;
    for (unsigned seed = 1; seed <= 16; ++seed)
    {
        std::vector<AcDbObjectId> parts;
        for (const PartSpec& spec : DrawingGenerator(seed, m_settings != nullptr && seed % 2 == 0).Generate())
            parts.push_back(m_drawing.Append(MakePart(spec)));
        const std::vector<std::wstring> indexed = Build(EntitySystem::OpenEndSearch::kIndexed, parts, seed);
        const std::vector<std::wstring> everyRecord =
            Build(EntitySystem::OpenEndSearch::kEveryRecord, parts, seed);
        ASSERT_EQ(indexed, everyRecord) << "seed " << seed;
        for (int i = 0; i < m_drawing.Graph()->Count(); ++i)
        {
            Connection record;
            m_drawing.Graph()->GetConnection(i, record);
            ++(record.IsClosed() ? closed : open);
        }
        for (const AcDbObjectId& id : parts)
        {
            AcDbObjectPointer<TKVREntity> part(id, AcDb::kForWrite);
            part->erase();
        }
    }
    // The drawings were neither all joined nor all apart.
    EXPECT_GT(closed, 100);
    EXPECT_GT(open, 100);
}

// Snapping through the index against trying every record, on the same random drawings: parts of the
// drawing (which never snap to themselves) and parts outside it, picked near open ends, between them and far
// off, seen along several view directions (and none), at several snap distances. Both must choose the same
// record by the same connector, ties and the distance measured in the view included.
TEST_F(EntitySystemIndexTest, SnappingThroughTheIndexChoosesWhatTryingEveryRecordChooses)
{
    ASSERT_NE(m_settings, nullptr);
    const double previousSnap = m_settings->m_dSnapDistance;
    const AcGeVector3d views[] = {
        AcGeVector3d::kZAxis, -AcGeVector3d::kZAxis, AcGeVector3d(1, 1, 1),        AcGeVector3d(1, -2, 3),
        AcGeVector3d::kXAxis, AcGeVector3d(0, 0, 0), AcGeVector3d(0, 1e-9, 1e-12), AcGeVector3d(-3, 0.5, 0)};
    const double snaps[] = {12.0, 0.5, 0.0, 40.0, 1e9, -1.0};
    int snapped = 0;
    int missed = 0;
    for (unsigned seed = 1; seed <= 8; ++seed)
    {
        std::vector<AcDbObjectId> parts;
        const std::vector<PartSpec> specs = DrawingGenerator(seed, seed % 2 == 0).Generate();
        for (const PartSpec& spec : specs)
            parts.push_back(m_drawing.Append(MakePart(spec)));
        Build(EntitySystem::OpenEndSearch::kIndexed, parts, seed);
        EntitySystem* graph = m_drawing.Graph();
        std::vector<AcGePoint3d> ends;
        for (int i = 0; i < graph->Count(); ++i)
        {
            Connection record;
            graph->GetConnection(i, record);
            if (!record.IsClosed())
                ends.push_back(record.m_ptLocation1);
        }
        ASSERT_FALSE(ends.empty());
        std::mt19937 random(seed);
        auto uniform = [&random](double low, double high)
        { return std::uniform_real_distribution<double>(low, high)(random); };
        for (int probe = 0; probe < 300; ++probe)
        {
            const AcGeVector3d view = views[probe % std::size(views)];
            m_settings->m_dSnapDistance = snaps[(probe / std::size(views)) % std::size(snaps)];
            // Near an open end, halfway between two, or anywhere; at any depth along the view.
            const AcGePoint3d& end = ends[random() % ends.size()];
            const AcGePoint3d& other = ends[random() % ends.size()];
            AcGePoint3d pick = end + AcGeVector3d(uniform(-8, 8), uniform(-8, 8), uniform(-8, 8));
            if (probe % 5 == 1)
                pick = end + (other - end) / 2.0;
            else if (probe % 5 == 2)
                pick.set(uniform(-60, 60), uniform(-100, 60), uniform(-60, 60));
            if (!view.isZeroLength())
                pick += view.normal() * uniform(-300, 300);
            const bool own = probe % 3 != 0;
            const bool allConnectors = probe % 4 != 0;
            auto snapWith = [&](EntitySystem::OpenEndSearch search)
            {
                graph->SetOpenEndSearch(search);
                // A part of the drawing is only read: its close then leaves the graph as it is.
                const std::size_t chosen = random();
                AcDbObjectPointer<TKVREntity> member(own ? parts[chosen % parts.size()] : AcDbObjectId::kNull,
                                                     AcDb::kForRead);
                std::unique_ptr<TKVREntity> free(own ? nullptr : MakePart(specs[chosen % specs.size()]));
                TKVREntity* part = own ? member.object() : free.get();
                AcDbObjectId connected;
                int connector = -1;
                int record = -1;
                const bool found =
                    graph->SnapEntityToOpenConnection(part, pick, view, false, false, connected,
                                                      allConnectors, connector, record, false, nullptr, -1);
                std::wostringstream text;
                text << found << L" " << connector << L" " << record << L" "
                     << (connected.isNull() ? 0 : connected.handle().value());
                return text.str();
            };
            // Both draw the same part: the generator is rewound between them.
            const std::mt19937 before = random;
            const std::wstring indexed = snapWith(EntitySystem::OpenEndSearch::kIndexed);
            random = before;
            const std::wstring everyRecord = snapWith(EntitySystem::OpenEndSearch::kEveryRecord);
            graph->SetOpenEndSearch(EntitySystem::OpenEndSearch::kIndexed);
            ASSERT_EQ(indexed, everyRecord) << "seed " << seed << ", probe " << probe;
            ++(indexed[0] == L'1' ? snapped : missed);
        }
        for (const AcDbObjectId& id : parts)
        {
            AcDbObjectPointer<TKVREntity> part(id, AcDb::kForWrite);
            part->erase();
        }
    }
    m_settings->m_dSnapDistance = previousSnap;
    // The probes neither all snapped nor all missed.
    EXPECT_GT(snapped, 200);
    EXPECT_GT(missed, 200);
}

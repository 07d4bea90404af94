// OutlinerArrangement: corners merged on a grid of the tolerance's size, segments split where they meet
// (pairs found on a coarser grid of about as many cells as segments), runs that lead nowhere taken away, and
// the outer boundary walked by always taking the smallest counter-clockwise turn from the way back.
#include "capture/OutlinerArrangement.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <unordered_set>

namespace
{
// The tolerance of segments that all start and end at one point.
constexpr double kLeastTolerance = 1e-12;
// Segments whose directions' cross product is below this share of their lengths' product are parallel.
constexpr double kParallel = 1e-12;

// Packs a cell's two indices into one map key, i in the high half and the low 32 bits of j in the
// low half. j goes through an unsigned 32-bit type so that a negative one, such as -1, fills only
// the low half and leaves i's bits alone.
std::int64_t CellKey(std::int64_t i, std::int64_t j)
{
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(i) << 32) ^ static_cast<std::uint32_t>(j));
}

std::int64_t CellIndex(double value, double size)
{
    // Floor rather than a plain cast, which rounds towards zero: with size 1 the value -0.5
    // belongs to cell -1, and a cast would put it in cell 0 together with 0.5, making that cell
    // twice as wide as the others.
    return static_cast<std::int64_t>(std::floor(value / size));
}

double Cross(double ax, double ay, double bx, double by)
{
    return ax * by - ay * bx;
}

// The counter-clockwise turn from direction a to direction b, in [0, 2 pi).
double TurnFrom(double ax, double ay, double bx, double by)
{
    // atan2 answers in [-pi, pi], so clockwise turns come out negative and get a full circle
    // added. From (1, 0) to (0, -1) the cross product is -1 and the dot product 0, which gives
    // -pi/2 and so 3 pi/2.
    const double turn = std::atan2(Cross(ax, ay, bx, by), ax * bx + ay * by);
    return turn < 0.0 ? turn + 2.0 * std::numbers::pi : turn;
}

// Does the loop run straight on through b, coming from a and going on to c: does b lie on the side from a to
// c, within the tolerance?
bool StraightOn(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c, double tolerance)
{
    const double dx = c.x - a.x, dy = c.y - a.y;
    const double lengthSquared = dx * dx + dy * dy;
    // The clamp keeps the nearest point on the side itself, so the tip of a spike is not taken for
    // a point on a straight run: for a = (0, 0), b = (5, 0), c = (2, 0) the fraction 2.5 becomes 1
    // and b is 3 away from the side. When a and c coincide, the distance to a decides.
    const double t = lengthSquared > 0.0
                         ? std::clamp(((b.x - a.x) * dx + (b.y - a.y) * dy) / lengthSquared, 0.0, 1.0)
                         : 0.0;
    return std::hypot(b.x - a.x - t * dx, b.y - a.y - t * dy) <= tolerance;
}
} // namespace

// Only the two ingredients of the tolerance are kept here. Its value depends on the extent of all
// segments, so MergeCorners works it out when the boundary is traced.
OutlinerArrangement::OutlinerArrangement(double distance, double share) : m_distance(distance), m_share(share)
{
}

void OutlinerArrangement::KeepCorners(Outliner::PointList& loop, double tolerance)
{
    std::vector<AcGePoint3d> corners;
    // The closing point is set aside so that the first corner is not examined twice; it is put
    // back at the end. A loop that comes in open is therefore closed on the way out.
    const int count =
        loop.length() > 1 && loop.first().isEqualTo(loop.last()) ? loop.length() - 1 : loop.length();
    for (int i = 0; i < count; ++i)
    {
        corners.push_back(loop[i]);
        // Each new point can make the one before it redundant, and dropping that one forms a new
        // triple that has to be tested again, hence a loop. With (0, 0), (1, 0), (2, 0) the middle
        // point goes as soon as (2, 0) arrives.
        while (corners.size() >= 3 && StraightOn(corners[corners.size() - 3], corners[corners.size() - 2],
                                                 corners.back(), tolerance))
            corners.erase(corners.end() - 2);
    }
    // Round the join of the loop's end and its start.
    bool dropped = true;
    // The pass above never tested the last corner against the first, nor the first against its
    // neighbours. Either may lie on a straight run, and each removal changes the triples at the
    // join, so this repeats until nothing goes or fewer than three corners are left.
    while (dropped && corners.size() >= 3)
    {
        dropped = false;
        if (StraightOn(corners[corners.size() - 2], corners.back(), corners.front(), tolerance))
        {
            corners.pop_back();
            dropped = true;
        }
        else if (StraightOn(corners.back(), corners.front(), corners[1], tolerance))
        {
            // The loop now starts at what was its second corner, so callers cannot count on the
            // first point surviving.
            corners.erase(corners.begin());
            dropped = true;
        }
    }
    loop.removeAll();
    for (const AcGePoint3d& corner : corners)
        loop.append(corner);
    if (!corners.empty())
        loop.append(corners.front());
}

int OutlinerArrangement::CornerAt(double x, double y, double z)
{
    const std::int64_t i = CellIndex(x, m_tolerance);
    const std::int64_t j = CellIndex(y, m_tolerance);
    // The cells are as wide as the tolerance, so a corner within the tolerance lies in the point's
    // own cell or one of the eight around it.
    for (std::int64_t di = -1; di <= 1; ++di)
    {
        for (std::int64_t dj = -1; dj <= 1; ++dj)
        {
            const auto cell = m_cornerCells.find(CellKey(i + di, j + dj));
            if (cell == m_cornerCells.end())
                continue;
            for (const int index : cell->second)
            {
                Corner& corner = m_corners[static_cast<size_t>(index)];
                // The first match is taken, not the nearest, and it keeps its own x and y; only
                // its height can change. Which point gives a merged corner its position thus
                // depends on the order in which segments were added. The coordinates are compared
                // here because sharing a cell is not enough.
                if (std::fabs(corner.x - x) <= m_tolerance && std::fabs(corner.y - y) <= m_tolerance)
                {
                    corner.z = std::max(corner.z, z);
                    return index;
                }
            }
        }
    }
    m_corners.push_back({x, y, z});
    const int index = static_cast<int>(m_corners.size()) - 1;
    m_cornerCells[CellKey(i, j)].push_back(index);
    return index;
}

void OutlinerArrangement::AddSegment(const AcGePoint3d& start, const AcGePoint3d& end)
{
    // Nothing is merged yet: corners can be matched only once the tolerance is known, and that
    // needs the extent of everything added.
    m_added.emplace_back(start, end);
}

void OutlinerArrangement::MergeCorners()
{
    if (m_added.empty())
        return;
    // Coordinates are kept relative to the first point: a part far from the origin keeps its precision.
    m_origin = m_added.front().first;
    // The extent is the largest distance in x or y from the first point, not the width of a
    // bounding box.
    double extent = 0.0;
    for (const auto& [start, end] : m_added)
        for (const AcGePoint3d& point : {start, end})
            extent = std::max({extent, std::fabs(point.x - m_origin.x), std::fabs(point.y - m_origin.y)});
    // With a distance of 1e-4 and a share of 1e-7, an extent of 5000 gives 5e-4, so the share
    // decides; up to an extent of 1000 the distance does.
    m_tolerance = std::max(m_distance, m_share * extent);
    if (m_tolerance <= 0.0)
        m_tolerance = kLeastTolerance;
    for (const auto& [start, end] : m_added)
    {
        int a = CornerAt(start.x - m_origin.x, start.y - m_origin.y, start.z);
        int b = CornerAt(end.x - m_origin.x, end.y - m_origin.y, end.z);
        // A segment seen end-on, such as a vertical edge, shrinks to one corner and draws no side.
        // It has still done its work: CornerAt has raised that corner to the higher of its two
        // ends.
        if (a == b)
            continue;
        // The segment keeps its own end heights, apart from those of the corners, which other
        // segments may have raised. Heights part way along it are interpolated from these.
        double za = start.z, zb = end.z;
        // With the lower index first, a segment and its reverse get the same key. The heights are
        // swapped along with the indices so that za stays the height at a.
        if (a > b)
        {
            std::swap(a, b);
            std::swap(za, zb);
        }
        // Segments one above the other are one, at the higher of their heights at each end.
        const std::int64_t key = (std::int64_t(a) << 32) | std::int64_t(b);
        // The index stored is the one the segment gets if it is new, since it is pushed right
        // after; when the key exists already, emplace leaves the old index in place.
        const auto [found, added] = m_segmentKeys.emplace(key, static_cast<int>(m_segments.size()));
        if (added)
        {
            m_segments.push_back({a, b, za, zb});
            continue;
        }
        Segment& same = m_segments[static_cast<size_t>(found->second)];
        same.za = std::max(same.za, za);
        same.zb = std::max(same.zb, zb);
    }
    m_added.clear();
}

void OutlinerArrangement::AddPolyline(const Outliner::PointList& points, bool closed)
{
    for (int i = 0; i + 1 < points.length(); ++i)
        AddSegment(points[i], points[i + 1]);
    // With two points the closing side would only repeat the single side backwards.
    if (closed && points.length() > 2)
        AddSegment(points.last(), points.first());
}

bool OutlinerArrangement::SplitAt(int segment, int corner, Splits& splits)
{
    const Segment& on = m_segments[static_cast<size_t>(segment)];
    if (corner == on.a || corner == on.b)
        return false;
    const Corner a = m_corners[static_cast<size_t>(on.a)];
    const Corner b = m_corners[static_cast<size_t>(on.b)];
    const double dx = b.x - a.x, dy = b.y - a.y;
    // Never zero: the two ends are different corners, and CornerAt makes a new corner only when
    // none lies within the tolerance in both x and y.
    const double length = std::hypot(dx, dy);
    Corner& p = m_corners[static_cast<size_t>(corner)];
    const double along = ((p.x - a.x) * dx + (p.y - a.y) * dy) / length;
    // A corner within the tolerance of either end, measured along the segment, does not cut it, so
    // no piece shorter than the tolerance arises here. The second test is the distance square to
    // the segment.
    if (along <= m_tolerance || along >= length - m_tolerance ||
        std::fabs(Cross(dx, dy, p.x - a.x, p.y - a.y)) / length > m_tolerance)
        return false;
    const double t = along / length;
    // The corner rises to the segment's height there when that is higher. On a segment from height
    // 0 to height 5 and 10 long, a corner 4 along has t = 0.4, so a corner at height 1 is lifted
    // to 2.
    p.z = std::max(p.z, on.za + t * (on.zb - on.za));
    splits[static_cast<size_t>(segment)].push_back({t, corner});
    return true;
}

void OutlinerArrangement::SplitPair(int first, int second, Splits& splits)
{
    const Segment* segments[2] = {&m_segments[static_cast<size_t>(first)],
                                  &m_segments[static_cast<size_t>(second)]};
    const int indices[2] = {first, second};
    // An end of one segment on the other, away from the other's ends.
    bool sharesEnd = false;
    for (int s = 0; s < 2; ++s)
    {
        for (const int end : {segments[1 - s]->a, segments[1 - s]->b})
        {
            if (end == segments[s]->a || end == segments[s]->b)
                sharesEnd = true;
            else
                SplitAt(indices[s], end, splits);
        }
    }
    // Two straight segments with a common end cannot cross anywhere else. If they overlap, the end
    // of the shorter one has already cut the longer one in the loop above.
    if (sharesEnd)
        return;
    // A crossing inside both.
    const Segment& one = *segments[0];
    const Segment& other = *segments[1];
    const Corner a = m_corners[static_cast<size_t>(one.a)];
    const Corner b = m_corners[static_cast<size_t>(one.b)];
    const Corner c = m_corners[static_cast<size_t>(other.a)];
    const Corner d = m_corners[static_cast<size_t>(other.b)];
    const double d1x = b.x - a.x, d1y = b.y - a.y, d2x = d.x - c.x, d2y = d.y - c.y;
    const double length1 = std::hypot(d1x, d1y), length2 = std::hypot(d2x, d2y);
    const double denominator = Cross(d1x, d1y, d2x, d2y);
    if (std::fabs(denominator) <= kParallel * length1 * length2)
        return;
    // t and u are the crossing's fractions along the first and the second segment. For (0, 0) to
    // (4, 0) and (1, -1) to (1, 3) the denominator is 16 and both numerators are 4, so t = u =
    // 0.25 and the crossing is at (1, 0).
    const double t = Cross(c.x - a.x, c.y - a.y, d2x, d2y) / denominator;
    const double u = Cross(c.x - a.x, c.y - a.y, d1x, d1y) / denominator;
    if (t * length1 <= m_tolerance || (1.0 - t) * length1 <= m_tolerance || u * length2 <= m_tolerance ||
        (1.0 - u) * length2 <= m_tolerance)
        return;
    const double z = std::max(one.za + t * (one.zb - one.za), other.za + u * (other.zb - other.za));
    const int ends[4] = {one.a, one.b, other.a, other.b};
    // Both segments are cut at the same corner index, and this is what joins them when Link runs.
    // CornerAt may answer a corner that exists already, even an end of one of the two, and a
    // segment is not cut at its own end.
    const int corner = CornerAt(a.x + t * d1x, a.y + t * d1y, z);
    if (corner != ends[0] && corner != ends[1])
        splits[static_cast<size_t>(first)].push_back({t, corner});
    if (corner != ends[2] && corner != ends[3])
        splits[static_cast<size_t>(second)].push_back({u, corner});
}

OutlinerArrangement::Splits OutlinerArrangement::FindSplits()
{
    Splits splits(m_segments.size());
    // Corners from this index on are crossings made by SplitPair; they get a second look at the
    // end.
    const size_t crossingsFrom = m_corners.size();
    double low[2] = {std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
    double high[2] = {std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest()};
    for (const Corner& corner : m_corners)
    {
        low[0] = std::min(low[0], corner.x);
        low[1] = std::min(low[1], corner.y);
        high[0] = std::max(high[0], corner.x);
        high[1] = std::max(high[1], corner.y);
    }
    const double extent = std::max(high[0] - low[0], high[1] - low[1]);
    // For 100 segments over an extent of 50 the cells are 5 wide, about ten each way. The lower
    // limit of four tolerances keeps the widening of the boxes small against a cell.
    const double size =
        std::max(extent / std::ceil(std::sqrt(static_cast<double>(m_segments.size()))), 4.0 * m_tolerance);
    // Each segment's box, widened by the tolerance, in the cells it covers.
    struct Box
    {
        double x0, y0, x1, y1;
    };
    std::vector<Box> boxes;
    boxes.reserve(m_segments.size());
    std::unordered_map<std::int64_t, std::vector<int>> cells;
    for (size_t s = 0; s < m_segments.size(); ++s)
    {
        const Corner& a = m_corners[static_cast<size_t>(m_segments[s].a)];
        const Corner& b = m_corners[static_cast<size_t>(m_segments[s].b)];
        const Box box{std::min(a.x, b.x) - m_tolerance, std::min(a.y, b.y) - m_tolerance,
                      std::max(a.x, b.x) + m_tolerance, std::max(a.y, b.y) + m_tolerance};
        boxes.push_back(box);
        // A segment is entered in every cell its box covers, not just those it passes through, so
        // a long diagonal fills many cells. This guarantees that two segments whose boxes overlap
        // meet in the cell tested below.
        for (std::int64_t i = CellIndex(box.x0, size); i <= CellIndex(box.x1, size); ++i)
            for (std::int64_t j = CellIndex(box.y0, size); j <= CellIndex(box.y1, size); ++j)
                cells[CellKey(i, j)].push_back(static_cast<int>(s));
    }
    for (const auto& [key, members] : cells)
    {
        for (size_t m = 0; m < members.size(); ++m)
        {
            for (size_t n = m + 1; n < members.size(); ++n)
            {
                const Box& p = boxes[static_cast<size_t>(members[m])];
                const Box& q = boxes[static_cast<size_t>(members[n])];
                const double x0 = std::max(p.x0, q.x0), y0 = std::max(p.y0, q.y0);
                if (x0 > std::min(p.x1, q.x1) || y0 > std::min(p.y1, q.y1))
                    continue;
                // A pair is looked at once: in the cell of the low corner of where their boxes overlap.
                if (CellKey(CellIndex(x0, size), CellIndex(y0, size)) != key)
                    continue;
                SplitPair(members[m], members[n], splits);
            }
        }
    }
    // A crossing found late may lie on a segment already looked at: nearly parallel segments cross at
    // corners rounding places anywhere along them.
    for (size_t c = crossingsFrom; c < m_corners.size(); ++c)
    {
        const Corner& p = m_corners[c];
        // The crossing's own cell is enough: the boxes were widened by the tolerance, so any
        // segment that close to the crossing is listed there.
        const auto cell = cells.find(CellKey(CellIndex(p.x, size), CellIndex(p.y, size)));
        if (cell == cells.end())
            continue;
        for (const int s : cell->second)
        {
            const std::vector<Split>& along = splits[static_cast<size_t>(s)];
            // The segments that made this crossing hold it already, and a second split at the same
            // corner would only repeat it.
            const bool split =
                std::any_of(along.begin(), along.end(),
                            [&](const Split& existing) { return existing.corner == static_cast<int>(c); });
            if (!split)
                SplitAt(s, static_cast<int>(c), splits);
        }
    }
    return splits;
}

void OutlinerArrangement::Link(Splits& splits)
{
    m_links.assign(m_corners.size(), {});
    m_prunedTo.assign(m_corners.size(), -1);
    // Overlapping segments yield the same piece more than once, and it must be linked only once.
    // The pruning below counts links, and a doubled link would make a loose end look like part of
    // something closed.
    std::unordered_set<std::int64_t> linked;
    const auto link = [&](int a, int b)
    {
        if (a == b ||
            !linked.insert((std::int64_t(std::min(a, b)) << 32) | std::int64_t(std::max(a, b))).second)
            return;
        m_links[static_cast<size_t>(a)].push_back(b);
        m_links[static_cast<size_t>(b)].push_back(a);
    };
    for (size_t s = 0; s < m_segments.size(); ++s)
    {
        std::vector<Split>& along = splits[s];
        // Splits were collected in the order pairs were met; only in order along the segment do
        // neighbouring ones bound a piece.
        std::sort(along.begin(), along.end(), [](const Split& p, const Split& q) { return p.at < q.at; });
        int from = m_segments[s].a;
        for (const Split& split : along)
        {
            link(from, split.corner);
            from = split.corner;
        }
        link(from, m_segments[s].b);
    }
    // A corner with one link ends a run that leads nowhere: the run goes, back to where it branched off.
    std::vector<int> loose;
    for (size_t c = 0; c < m_links.size(); ++c)
        if (m_links[c].size() == 1)
            loose.push_back(static_cast<int>(c));
    while (!loose.empty())
    {
        const int corner = loose.back();
        loose.pop_back();
        std::vector<int>& links = m_links[static_cast<size_t>(corner)];
        // The corner may have lost its last link while it waited: of two corners linked only to
        // each other, both are listed, and taking the first away empties the second. The second
        // then keeps -1 as the end of its run.
        if (links.size() != 1)
            continue;
        const int other = links.front();
        links.clear();
        m_prunedTo[static_cast<size_t>(corner)] = other;
        std::vector<int>& back = m_links[static_cast<size_t>(other)];
        back.erase(std::find(back.begin(), back.end(), corner));
        // Taking one corner away can leave its neighbour loose, so a run is eaten back link by
        // link until a corner with two or more links remains. A run joining two closed shapes
        // stays, because neither of its ends ever becomes loose.
        if (back.size() == 1)
            loose.push_back(other);
    }
}

int OutlinerArrangement::NextAround(int from, int at, double backX, double backY) const
{
    const Corner& here = m_corners[static_cast<size_t>(at)];
    double best = std::numeric_limits<double>::max();
    // Answering from means turning round, which happens only when there is no other link. Once
    // Link has pruned, a corner that still has links has at least two.
    int next = from;
    for (const int candidate : m_links[static_cast<size_t>(at)])
    {
        if (candidate == from)
            continue;
        const Corner& there = m_corners[static_cast<size_t>(candidate)];
        double turn = TurnFrom(backX, backY, there.x - here.x, there.y - here.y);
        // Straight back the way it came is the last choice.
        if (turn <= 0.0)
            turn = 2.0 * std::numbers::pi;
        if (turn < best)
        {
            best = turn;
            next = candidate;
        }
    }
    return next;
}

bool OutlinerArrangement::TraceOuterBoundary(Outliner::PointList& loop)
{
    loop.removeAll();
    m_boundary.clear();
    // The order is fixed: merging gives the corners and the tolerance, FindSplits needs both, and
    // Link needs the splits and the crossings that were added as corners.
    MergeCorners();
    if (m_segments.empty())
        return false;
    Splits splits = FindSplits();
    Link(splits);
    int start = -1;
    for (size_t c = 0; c < m_corners.size(); ++c)
    {
        // Corners pruned away, or left without links, must not be the start, even if they lie
        // farthest left.
        if (m_links[c].empty())
            continue;
        const Corner& corner = m_corners[c];
        const Corner* best = start < 0 ? nullptr : &m_corners[static_cast<size_t>(start)];
        if (best == nullptr || corner.x < best->x || (corner.x == best->x && corner.y < best->y))
            start = static_cast<int>(c);
    }
    if (start < 0)
        return false;
    // From the leftmost corner, as if coming down from straight above: the walk goes round counter-clockwise.
    const int first = NextAround(-1, start, 0.0, 1.0);
    // Each link is counted from both of its ends, which is the number of directed steps there are;
    // a walk that has not come round after that many will not do so.
    size_t links = 0;
    for (const std::vector<int>& corner : m_links)
        links += corner.size();
    std::vector<int> walk = {start};
    int previous = start;
    int current = first;
    for (size_t step = 0; step <= links; ++step)
    {
        const Corner& here = m_corners[static_cast<size_t>(current)];
        const Corner& back = m_corners[static_cast<size_t>(previous)];
        const int next = NextAround(previous, current, back.x - here.x, back.y - here.y);
        walk.push_back(current);
        // Reaching the start is not enough, since two shapes may touch at that corner and the walk
        // passes it between them. It is complete when it is about to repeat its first step.
        if (current == start && next == first)
        {
            // The full walk is kept, with its first corner repeated at the end and the corners on
            // straight runs included; HoldsEverything measures against it. Only the loop handed
            // out is thinned.
            m_boundary = walk;
            for (const int index : walk)
            {
                const Corner& corner = m_corners[static_cast<size_t>(index)];
                loop.append(AcGePoint3d(corner.x + m_origin.x, corner.y + m_origin.y, corner.z));
            }
            KeepCorners(loop, m_tolerance);
            // A triangle is the least that counts: three corners and the closing point.
            return loop.length() > 3;
        }
        previous = current;
        current = next;
    }
    return false;
}

bool OutlinerArrangement::HoldsEverything() const
{
    if (m_boundary.size() < 4)
        return false;
    for (size_t c = 0; c < m_corners.size(); ++c)
    {
        // Along the run taken away, back to where it branched off what closes, if it did.
        size_t root = c;
        // Follows a pruned run to the corner where it ended. If that corner still has links, the
        // run merely sticks out of something closed and is skipped; if not, the run stood apart
        // and its corners are tested like the others.
        for (size_t step = 0; step < m_corners.size() && m_links[root].empty() && m_prunedTo[root] >= 0;
             ++step)
            root = static_cast<size_t>(m_prunedTo[root]);
        if (root != c && !m_links[root].empty())
            continue;
        const Corner& p = m_corners[c];
        bool inside = false;
        bool on = false;
        for (size_t i = 0; i + 1 < m_boundary.size() && !on; ++i)
        {
            const Corner& a = m_corners[static_cast<size_t>(m_boundary[i])];
            const Corner& b = m_corners[static_cast<size_t>(m_boundary[i + 1])];
            const double dx = b.x - a.x, dy = b.y - a.y;
            const double lengthSquared = dx * dx + dy * dy;
            const double t = lengthSquared > 0.0
                                 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared, 0.0, 1.0)
                                 : 0.0;
            // Being on the boundary is settled first and ends the loop, because the crossing count
            // is unreliable for points lying on a side.
            on = std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy) <= m_tolerance;
            // Even-odd count of the sides a ray towards +X from p crosses.
            if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * dx / dy)
                inside = !inside;
        }
        if (!on && !inside)
            return false;
    }
    return true;
}

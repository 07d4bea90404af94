// Gathering a part's answers in world coordinates, carrying them by a motion and comparing two sets.
#include "Answers.h"

#include "GridGeometry.h"

#include "capture/Outliner.h"
#include "connectivity/Connector.h"
#include "db/AcDbExtents.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGePlane.h"
#include "gi/GiRecordingDraw.h"
#include "gi/GiTessellator.h"
#include "part/TKVREntity.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace
{
// Stores a frame as one point and three unit directions in the order X, Y, Z. Normalising drops
// any scale in the frame, so CompareOne's fixed 1e-6 limit on directions measures turning alone.
void AddFrame(Answer& answer, const AcGeMatrix3d& frame)
{
    AcGePoint3d origin;
    AcGeVector3d x, y, z;
    frame.getCoordSystem(origin, x, y, z);
    answer.points.push_back(origin);
    answer.directions.push_back(x.normal());
    answer.directions.push_back(y.normal());
    answer.directions.push_back(z.normal());
}

// The box comes from a recorded 3D draw along the (1, 1, 1) view, not from the part's own extents
// query, which is itself one of the answers under test. On false the corners are not to be used:
// PartSize and ProbeOf each put a fallback in their place.
bool BodyBox(const TKVREntity& part, AcGePoint3d& low, AcGePoint3d& high)
{
    const GiDisplayList list = Draw3d(part, AcGeVector3d(1, 1, 1).normal());
    return list.worldExtents(low, high);
}

std::string Off(const std::string& name, const std::string& what, double by, const std::string& where = "")
{
    std::ostringstream out;
    // Four significant digits, not four decimals: an error of 0.0123456 reads 0.01235.
    out.precision(4);
    out << name << ": " << what << " off by " << by;
    if (!where.empty())
        out << " at " << where;
    return out.str();
}

// Returns the text of the first mismatch, or an empty string when the two agree within the limits.
// Counts come first, then points, directions and numbers, so a structural difference is reported
// before the distances it would cause. The ordered and axial flags are read from the expected
// answer e alone.
std::string CompareOne(const std::string& name, const Answer& e, const Answer& a, double tol, double size)
{
    if (e.count != a.count)
        return name + ": " + std::to_string(e.count) + " expected, " + std::to_string(a.count) + " answered";
    if (e.ordered)
    {
        // The sizes must match before the loop indexes both vectors by the same i.
        if (e.points.size() != a.points.size())
            return name + ": " + std::to_string(e.points.size()) + " points expected, " +
                   std::to_string(a.points.size()) + " answered";
        for (std::size_t i = 0; i < e.points.size(); ++i)
            if (e.points[i].distanceTo(a.points[i]) > tol)
                return Off(name, "point " + std::to_string(i), e.points[i].distanceTo(a.points[i]),
                           PointText(a.points[i]) + ", expected " + PointText(e.points[i]));
    }
    else
    {
        AcGePoint3d worst;
        // Unordered points are judged by the distance between the two sets, so a different number
        // of points is not a fault in itself here; both numbers appear in the message to help
        // explain a distance.
        const double d = SetDistance(e.points, a.points, &worst);
        if (d > tol)
            return Off(name,
                       "points (" + std::to_string(e.points.size()) + " expected, " +
                           std::to_string(a.points.size()) + " answered)",
                       d, PointText(worst));
    }
    if (e.directions.size() != a.directions.size())
        return name + ": direction count differs";
    for (std::size_t i = 0; i < e.directions.size(); ++i)
    {
        // For unit vectors this length is close to the angle between them in radians when small.
        // An axial direction also tries the reversed vector: (0, 0, 1) against (0, 0, -1) gives 2
        // for the difference and 0 for the sum, so it agrees.
        double d = (e.directions[i] - a.directions[i]).length();
        if (e.axial)
            d = std::min(d, (e.directions[i] + a.directions[i]).length());
        // Directions are unit vectors: the same relative tolerance as the distances.
        if (d > 1e-6)
            return Off(name, "direction " + std::to_string(i), d);
    }
    // Compares two lists index by index and reports the first pair further apart than the limit. x
    // holds the expected values and y the answered ones, so the message reads "answered for
    // expected".
    const auto compareNumbers = [&](const std::vector<double>& x, const std::vector<double>& y, double limit,
                                    const char* what) -> std::string
    {
        if (x.size() != y.size())
            return name + ": " + what + " count differs";
        for (std::size_t i = 0; i < x.size(); ++i)
            if (std::fabs(x[i] - y[i]) > limit)
                return Off(name,
                           std::string(what) + " " + std::to_string(i) + " (" + std::to_string(y[i]) +
                               " for " + std::to_string(x[i]) + ")",
                           std::fabs(x[i] - y[i]));
        return {};
    };
    std::string message = compareNumbers(e.lengths, a.lengths, tol, "length");
    // An area's error grows with the length of the edge that moved, so the limit is the distance
    // tolerance times the part's size: 0.001 on a part of size 100 allows 0.1. Each later list is
    // compared only while no message has been found.
    if (message.empty())
        message = compareNumbers(e.areas, a.areas, tol * size, "area");
    if (message.empty())
        message = compareNumbers(e.heights, a.heights, tol, "height");
    return message;
}
} // namespace

void AddDrawAnswers(Answers& answers, const std::string& name, const GiDisplayList& list, Carry carry)
{
    // References into a std::map stay valid while further names are inserted, so the three can be
    // held together. All three entries exist even when the draw holds nothing of their kind, and
    // then compare as empty answers.
    Answer& lines = answers[name + ".lines"];
    Answer& faces = answers[name + ".faces"];
    Answer& circles = answers[name + ".circles"];
    lines.carry = faces.carry = circles.carry = carry;
    circles.axial = true;
    for (const GiDisplayItem& item : list)
    {
        // Text adds to none of the three answers, so a change in a label does not show up here.
        if (item.primitive == GiPrimitive::kText)
            continue;
        if (item.primitive == GiPrimitive::kCircle && !item.points.empty())
        {
            circles.points.push_back(item.modelToWorld * item.points[0]);
            circles.directions.push_back((item.modelToWorld * item.normal).normal());
            // Measures the radius in the world: a vector across the normal, as long as the radius,
            // goes through the item's transform and its length is taken. A radius of 2 under a
            // uniform scale of 25.4 becomes 50.8, and the transform's translation does not act on
            // a vector.
            circles.lengths.push_back(
                (item.modelToWorld * AcGeVector3d(item.normal.perpVector().normal() * item.radius)).length());
            ++circles.count;
            continue;
        }
        GiShape shape;
        GiTessellate(item, shape);
        // Counts display items, not runs: an item that tessellates to several runs, or to faces
        // alone, still adds one.
        ++lines.count;
        for (const std::vector<AcGePoint3d>& run : shape.lines)
            for (std::size_t i = 0; i < run.size(); ++i)
            {
                lines.points.push_back(run[i]);
                // A segment from (0, 0, 0) to (4, 0, 0) adds (2, 0, 0) after its first vertex. The
                // run's last vertex has no following one and so no middle.
                if (i + 1 < run.size())
                    lines.points.push_back(run[i] + (run[i + 1] - run[i]) / 2.0);
            }
        for (const GiFace& face : shape.faces)
            for (const std::vector<AcGePoint3d>& loop : face.loops)
            {
                // Counts loops, not faces: a face with one hole adds two.
                ++faces.count;
                faces.points.insert(faces.points.end(), loop.begin(), loop.end());
            }
    }
}

std::string NumberText(double value)
{
    // Seven significant digits in all, so 1234.56789 reads 1234.568.
    std::ostringstream out;
    out.precision(7);
    out << value;
    return out.str();
}

std::string PointText(const AcGePoint3d& p)
{
    std::string text = "(";
    text += NumberText(p.x);
    text += ", ";
    text += NumberText(p.y);
    text += ", ";
    text += NumberText(p.z);
    text += ")";
    return text;
}

bool IsDuctEnd(const CString& type)
{
    return type == L"Rectangular" || type == L"Round" || type == L"FlatOval" || type == L"Piping";
}

std::string Narrow(const CString& text)
{
    std::string narrow;
    // The cast keeps ASCII characters as they are, which is enough for message text; wider
    // characters do not survive it, so the result is no key to look a name up by.
    for (const wchar_t c : std::wstring(text.GetString()))
        narrow += static_cast<char>(c);
    return narrow;
}

WorldConnector ConnectorInWorld(const Connector& connector)
{
    WorldConnector end;
    AcGeMatrix3d frame;
    // The axes are normalised below and the sizes scaled, since the sizes come back in the part's
    // units. The frame is required by the call but not used.
    connector.EvaluateData(true, frame, end.location, end.out, end.up, end.size1, end.size2);
    end.out.normalize();
    end.up.normalize();
    // A connector without an entity has no part units to convert from, so its sizes stay as
    // evaluated. With a factor of 25.4, a size of 12 becomes 304.8.
    const double toDrawing = connector.m_pEntity != nullptr ? connector.m_pEntity->PartToDrawingUnits() : 1.0;
    end.size1 *= toDrawing;
    end.size2 *= toDrawing;
    return end;
}

Probe Probe::Carried(const AcGeMatrix3d& motion) const
{
    // Points take the whole motion, while directions take only its turning and are made unit
    // length again. Asking the moved part with the carried probe poses the same question as asking
    // the unmoved part with the original, which is what makes the two sets of answers comparable.
    Probe carried = *this;
    carried.centre = motion * centre;
    carried.sidePick = motion * sidePick;
    carried.topPick = motion * topPick;
    carried.sideView = (motion * sideView).normal();
    carried.topView = (motion * topView).normal();
    carried.isoView = (motion * isoView).normal();
    carried.isoX = (motion * isoX).normal();
    return carried;
}

AcGeMatrix3d ViewTransform(const AcGeVector3d& view, const AcGeVector3d& screenX)
{
    const AcGeVector3d z = view.normal();
    // The X axis is first flattened into the plane across the view, so screenX need not be exactly
    // square to it. It must not be parallel to the view, for then nothing is left to normalise.
    const AcGeVector3d x = screenX.orthoProject(z).normal();
    const AcGeVector3d y = z.crossProduct(x);
    AcGeMatrix3d eye;
    for (int c = 0; c < 3; ++c)
    {
        // The eye axes go into the rows, so multiplying a world point gives its components along
        // them. A view along Z with screen X along X gives Y for the second row, which is the
        // identity. The translation is left at zero.
        eye.entry[0][c] = x[c];
        eye.entry[1][c] = y[c];
        eye.entry[2][c] = z[c];
    }
    return eye;
}

GiDisplayList DrawPlan(const TKVREntity& part)
{
    // The recorder takes a non-const drawable, hence the cast.
    return RecordDrawable(const_cast<TKVREntity*>(&part), AcGeVector3d::kZAxis);
}

GiDisplayList Draw3d(const TKVREntity& part, const AcGeVector3d& view, AcGiRegenType regen)
{
    GiRegenOptions options;
    options.regenType = regen;
    return RecordDrawable(const_cast<TKVREntity*>(&part), view, options);
}

double PartSize(const TKVREntity& part)
{
    AcGePoint3d low, high;
    if (!BodyBox(part, low, high))
        return 1.0;
    const double size = low.distanceTo(high);
    // A drawing shrunk to a single point also gives 1, since callers multiply tolerances by the
    // size and a zero would demand exact equality.
    return size > 0.0 ? size : 1.0;
}

Probe ProbeOf(const TKVREntity& part)
{
    Probe probe;
    AcGePoint3d low, high;
    if (!BodyBox(part, low, high))
        low = high = part.WcsLocation();
    probe.centre = low + (high - low) / 2.0;
    // When nothing is drawn both corners are the part's location, and the lower bound keeps the
    // picks apart from the centre.
    const double size = std::max(low.distanceTo(high), 1e-6);
    // With the centre at the origin and a size of 100, the side pick is (10, 100, 5) and the top
    // pick (10, 5, 100). The size is the box's diagonal, so both picks lie outside the box. The
    // view directions keep the Probe defaults.
    probe.sidePick = probe.centre + AcGeVector3d(0.1 * size, size, 0.05 * size);
    probe.topPick = probe.centre + AcGeVector3d(0.1 * size, 0.05 * size, size);
    return probe;
}

namespace
{
// A body's faces: their corners, and how many.
Answer BodyAnswer(const AModeler::Body& body)
{
    Answer answer;
    answer.count = static_cast<std::size_t>(body.faceCount());
    // A corner shared by several faces is added once for each; the points are compared as a set,
    // so the order of the faces does not matter.
    for (int i = 0; i < body.faceCount(); ++i)
        for (const AModeler::Point3d& p : body.face(i)->points())
            answer.points.emplace_back(p.x, p.y, p.z);
    return answer;
}
} // namespace

Answers CollectAnswers(const TKVREntity& part, const Probe& probe)
{
    // Answers left at the default carry are fixed to the body. Where a query fails after its entry
    // has been made, the entry stays empty, so success on one side and failure on the other shows
    // up as a difference.
    Answers answers;
    AddDrawAnswers(answers, "plan", DrawPlan(part), Carry::kVertical);
    AddDrawAnswers(answers, "3d", Draw3d(part, probe.isoView), Carry::kBody);
    AddDrawAnswers(answers, "hidden", Draw3d(part, probe.isoView, kAcGiHideOrShadeCommand), Carry::kBody);
    AddDrawAnswers(answers, "shaded", Draw3d(part, probe.isoView, kAcGiShadedDisplay), Carry::kBody);

    {
        AModeler::Body body;
        part.GetShellBody(&body);
        answers["body"] = BodyAnswer(body);
    }
    if (!part.Connectors().isEmpty() && part.Connectors()[0] != nullptr)
    {
        // A tap's extended bodies (the body that cuts its duct and the hole's), reaching a plane across its
        // first end half that end's size beyond it: fixed to the body.
        const WorldConnector end = ConnectorInWorld(*part.Connectors()[0]);
        const AcGePlane plane(end.location + end.out * (end.size1 / 2), end.out);
        for (const bool hole : {false, true})
        {
            AModeler::Body body;
            // An entry is made only on success, so a body that the expected part gives and the
            // other does not is reported as not answered.
            if (part.GetExtendedSolidBody(&body, plane, hole))
                answers[hole ? "hole body" : "tap body"] = BodyAnswer(body);
        }
    }
    // Snap points as seen in plan (bound to the world) and in the 3D view (fixed to the body).
    const AcGeMatrix3d views[2] = {AcGeMatrix3d::kIdentity, ViewTransform(probe.isoView, probe.isoX)};
    // Two views of six modes each give twelve answers, named like "plan snap.end" and "3d
    // snap.end".
    for (int v = 0; v < 2; ++v)
        for (const auto& [mode, name] :
             {std::pair{AcDb::kOsModeEnd, "end"}, std::pair{AcDb::kOsModeMid, "mid"},
              std::pair{AcDb::kOsModeCen, "centre"}, std::pair{AcDb::kOsModeQuad, "quadrant"},
              std::pair{AcDb::kOsModeIns, "insertion"}, std::pair{AcDb::kOsModeNode, "node"}})
        {
            AcGePoint3dArray points;
            AcDbIntArray ids;
            part.getOsnapPoints(mode, 1, probe.topPick, probe.topPick, views[v], points, ids);
            Answer& answer = answers[std::string(v == 0 ? "plan snap." : "3d snap.") + name];
            answer.carry = v == 0 ? Carry::kVertical : Carry::kBody;
            // A circle's quadrants lie along the world's axes: only a translation carries them.
            if (mode == AcDb::kOsModeQuad)
                answer.carry = Carry::kTranslation;
            // The count stays zero, so snap points are compared by position as a set and not by
            // how many there are.
            answer.points.assign(points.begin(), points.end());
        }
    {
        AcDbExtents extents;
        Answer& answer = answers["extents"];
        answer.carry = Carry::kTranslation;
        answer.ordered = true;
        // Ordered, so the low corner is compared with the low corner and the high with the high. A
        // failed query leaves no points, which differs in number from a successful one.
        if (part.getGeomExtents(extents) == Acad::eOk)
            answer.points = {extents.minPoint(), extents.maxPoint()};
    }
    {
        Outliner::PointLists loops;
        Answer& answer = answers["outline"];
        answer.carry = Carry::kVertical;
        if (Outliner::GetPartOutlines(nullptr, &part, loops, true, true, false))
            for (const Outliner::PointList& loop : loops)
            {
                ++answer.count;
                answer.points.insert(answer.points.end(), loop.begin(), loop.end());
            }
    }
    {
        AcArray<AcArray<AcGePoint3d>> polylines;
        Answer& answer = answers["double line"];
        answer.carry = Carry::kVertical;
        if (part.GetDoubleLineGeometry(polylines))
            for (const AcArray<AcGePoint3d>& polyline : polylines)
            {
                ++answer.count;
                answer.points.insert(answer.points.end(), polyline.begin(), polyline.end());
            }
    }
    answers["gross area"].areas.push_back(part.CalculateGrossArea());
    {
        AcGeMatrix3d frame;
        AcArray<AcGeVector3d> rods;
        Answer& answer = answers["hanger"];
        answer.carry = Carry::kVertical;
        answer.ordered = true;
        if (part.FindNearestHangerLocation(probe.topPick, probe.topView, false, frame, rods))
        {
            answer.count = 1;
            AddFrame(answer, frame);
            // The rod is a vector in the hanger's frame: turned into the world and added to the
            // frame's origin, it gives the rod's end. The points are therefore the origin first,
            // then one end for each rod in order.
            for (const AcGeVector3d& rod : rods)
                answer.points.push_back(frame * AcGePoint3d::kOrigin + frame * rod);
        }
    }
    // A tap's place and its X axis (out of the face) are fixed to the body; its turn about X keeps Z vertical
    // where the face allows, which only a motion about Z carries.
    const AcGePoint3d bottomPick = probe.centre - (probe.topPick - probe.centre);
    // The loop steps through the enumerators as integers, so it relies on their order, and the
    // number becomes part of the answer's name.
    for (int method = TKVREntity::kByFlowAndAngle; method <= TKVREntity::kLowerSide; ++method)
    {
        const bool upper = method == TKVREntity::kUpperSide;
        const bool lower = method == TKVREntity::kLowerSide;
        // The lower side is asked from the top pick mirrored through the centre: with the centre
        // at the origin, (10, 5, 100) becomes (-10, -5, -100). It shares the top view direction
        // with the upper side.
        const AcGePoint3d pick = upper ? probe.topPick : (lower ? bottomPick : probe.sidePick);
        const AcGeVector3d view = upper || lower ? probe.topView : probe.sideView;
        AcGeMatrix3d frame;
        const std::string name = "tap." + std::to_string(method);
        Answer& place = answers[name];
        Answer& roll = answers[name + " roll"];
        place.carry = upper || lower ? Carry::kVertical : Carry::kBody;
        roll.carry = Carry::kVertical;
        place.ordered = roll.ordered = true;
        if (part.FindNearestTapLocation(pick, view, false, frame, TKVREntity::NearestTapMethod(method)))
        {
            AcGePoint3d origin;
            AcGeVector3d x, y, z;
            frame.getCoordSystem(origin, x, y, z);
            // A count of one marks that a location was found. When none is, both entries keep
            // zero, so finding a tap on one side only is a mismatch.
            place.count = roll.count = 1;
            place.points.push_back(origin);
            place.directions.push_back(x.normal());
            roll.directions = {y.normal(), z.normal()};
        }
    }
    {
        Answer& answer = answers["connectors"];
        answer.ordered = true;
        // Each connector adds two directions and two lengths, so in a message direction 3 is the
        // second connector's up vector and length 2 is its first size. The connectors' order is
        // part of the answer.
        for (const Connector* connector : part.Connectors())
        {
            const WorldConnector end = ConnectorInWorld(*connector);
            ++answer.count;
            answer.points.push_back(end.location);
            answer.directions.push_back(end.out);
            answer.directions.push_back(end.up);
            answer.lengths.push_back(end.size1);
            answer.lengths.push_back(end.size2);
        }
    }
    {
        // The coupling members' ends, fixed to the body; the assembly's length is a drawing length.
        Answer& answer = answers["assembly"];
        // The length getters are called through a non-const reference.
        auto& assembled = const_cast<TKVREntity&>(part);
        for (int i = 0; i < part.PartAssemblyCount(); ++i)
            for (const Connector* connector : part.GetPartAssemblyAtIndex(i)->Connectors())
            {
                const WorldConnector end = ConnectorInWorld(*connector);
                ++answer.count;
                answer.points.push_back(end.location);
                answer.directions.push_back(end.out);
            }
        if (part.HasPartAssembly())
            answer.lengths = {assembled.PartAssemblyLength(), assembled.PartAssemblyConnectorLength()};
    }
    {
        double top = 0.0, bottom = 0.0, centre = 0.0;
        part.GetElevations(top, bottom, centre, true);
        Answer& answer = answers["elevations"];
        answer.carry = Carry::kVertical;
        // The order gives the index in a message: height 0 is the top, 1 the bottom and 2 the
        // centre.
        answer.heights = {top, bottom, centre};
    }
    {
        // Captured as seen along a fixed world direction (silhouettes of curved walls depend on it): only a
        // translation carries them.
        AcArray<AcGeLineSeg3d> edges;
        Answer& answer = answers["visible edges"];
        answer.carry = Carry::kTranslation;
        if (part.GetVisibleEdges(edges, nullptr, true))
            for (const AcGeLineSeg3d& edge : edges)
            {
                ++answer.count;
                answer.points.push_back(edge.startPoint());
                answer.points.push_back(edge.endPoint());
            }
    }
    return answers;
}

// Predicts what the moved part should answer. Lengths, areas and counts are copied unchanged, so
// the motion must be rigid: one that scales would need them scaled too.
Answers CarriedAnswers(const Answers& answers, const AcGeMatrix3d& motion, MotionKind kind)
{
    Answers carried;
    const double rise = motion.translation().z;
    for (const auto& [name, answer] : answers)
    {
        // A tilt keeps only what is fixed to the body. A turn about Z also keeps the answers bound
        // to the vertical, and the remaining kind of motion keeps them all.
        if (kind == MotionKind::kTilt && answer.carry != Carry::kBody)
            continue;
        if (kind == MotionKind::kAboutZ && answer.carry == Carry::kTranslation)
            continue;
        Answer moved = answer;
        for (AcGePoint3d& p : moved.points)
            p = motion * p;
        for (AcGeVector3d& d : moved.directions)
            d = (motion * d).normal();
        // Adding the rise is right only while Z stays vertical. Heights are filled for
        // "elevations" alone, whose vertical carry drops it under a tilt; a new answer with
        // heights needs the same carry.
        for (double& h : moved.heights)
            h += rise;
        carried[name] = std::move(moved);
    }
    return carried;
}

std::string CompareAnswers(const Answers& expected, const Answers& actual, double tolerance, double size)
{
    // The first disagreement in full, then the names of the other answers that disagree.
    std::string first;
    std::string others;
    for (const auto& [name, answer] : expected)
    {
        // The walk goes over the expected names, so extra names in the actual set are ignored. A
        // set thinned by CarriedAnswers therefore has to be passed as the expected one.
        const auto it = actual.find(name);
        const std::string message = it == actual.end()
                                        ? name + ": not answered"
                                        : CompareOne(name, answer, it->second, tolerance, size);
        if (message.empty())
            continue;
        // The map is sorted by name, so the message given in full is the first by name and not the
        // largest error. If "body", "hanger" and "outline" differ, the text is that of "body"
        // followed by "(also hanger, outline)".
        if (first.empty())
            first = message;
        else
            others += (others.empty() ? "" : ", ") + name;
    }
    if (!others.empty())
        first += " (also " + others + ")";
    return first;
}

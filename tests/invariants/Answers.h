// Answers: everything a part answers, in world coordinates, gathered under names so that two parts' answers
// can be compared (the same part in the other unit system, or a moved part against the unmoved one carried by
// the motion). Each answer says which motions carry it: what is fixed to the body moves with any motion; what
// is bound to the world (plan drawing, outline, hanger, upper and lower taps, elevations) only with a motion
// about Z; extents (an axis-aligned box) only with a translation.
#pragma once

#include "GridDrawing.h"

#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "gi/GiDisplayList.h"
#include "mfc/CString.h"
#include "modeler/AModeler.h"

#include <map>
#include <string>
#include <vector>

class Connector;
class TKVREntity;

// Numbers and points as failure messages give them.
std::string NumberText(double value);
std::string PointText(const AcGePoint3d& p);

// A connector in the world: its location and axes, and its section in drawing units (a connector's sizes
// evaluate in its part's units).
struct WorldConnector
{
    AcGePoint3d location;
    AcGeVector3d out;
    AcGeVector3d up;
    double size1 = 0.0;
    double size2 = 0.0;
};
WorldConnector ConnectorInWorld(const Connector& connector);
// Whether a connector's type is a duct or pipe end (a section the body ends in), not a tap's or hanger's.
bool IsDuctEnd(const CString& type);
// A connector's or part's name as failure messages give it.
std::string Narrow(const CString& text);

enum class Carry
{
    kBody,
    kVertical,
    kTranslation,
};

struct Answer
{
    Carry carry = Carry::kBody;
    // Compared in order when ordered (frames, rod ends), else as sets within the tolerance.
    bool ordered = false;
    std::vector<AcGePoint3d> points;
    // Compared in order; axial directions (a circle's normal) compare either way round.
    std::vector<AcGeVector3d> directions;
    bool axial = false;
    // Lengths and areas, compared in order relative to the part's size (areas to its square).
    std::vector<double> lengths;
    std::vector<double> areas;
    // World heights: a motion adds its rise.
    std::vector<double> heights;
    // How many primitives, loops or frames the answer came from; compared exactly.
    std::size_t count = 0;
};

using Answers = std::map<std::string, Answer>;

// Where the queries that take a pick are asked (world, drawing units), and the view of the 3D draws.
struct Probe
{
    AcGePoint3d centre;
    AcGePoint3d sidePick;
    AcGePoint3d topPick;
    AcGeVector3d sideView = AcGeVector3d::kYAxis;
    AcGeVector3d topView = AcGeVector3d::kZAxis;
    AcGeVector3d isoView = AcGeVector3d(1, 1, 1).normal();
    // The 3D view's X axis on the screen: a snap's view transform is carried whole.
    AcGeVector3d isoX = AcGeVector3d(1, 1, 1).normal().perpVector().normal();

    Probe Carried(const AcGeMatrix3d& motion) const;
};

// The probe of a part: picks beside and above its body's centre, a size away.
Probe ProbeOf(const TKVREntity& part);

// The world-to-eye transform of a view along the direction, its screen X axis given.
AcGeMatrix3d ViewTransform(const AcGeVector3d& view, const AcGeVector3d& screenX);

// The part's size: the diagonal of its drawn 3D geometry (drawing units); 1 when it draws nothing.
double PartSize(const TKVREntity& part);

// Draws of a part: plan (looking down, standard display), 3D (along the probe's iso view), hidden and
// shaded.
GiDisplayList DrawPlan(const TKVREntity& part);
GiDisplayList Draw3d(const TKVREntity& part, const AcGeVector3d& view,
                     AcGiRegenType regen = kAcGiStandardDisplay);

// A draw's answers under the name: its lines as their vertices and the middles of their segments (so that a
// segment drawn elsewhere between the same corners shows), its faces as their corners, its circles as centre,
// radius and normal (a circle's tessellation starts at a direction of the host's choosing, which no motion
// carries).
void AddDrawAnswers(Answers& answers, const std::string& name, const GiDisplayList& list, Carry carry);

// Every answer of the part.
Answers CollectAnswers(const TKVREntity& part, const Probe& probe);

// The answers carried by a motion (only those the motion carries are kept).
Answers CarriedAnswers(const Answers& answers, const AcGeMatrix3d& motion, MotionKind kind);

// The first disagreement between two answer sets, compared name by name over the names both the expected set
// holds (missing names in the actual set are disagreements); empty when they agree. tolerance is a distance
// (drawing units); size is the part's size, which areas are relative to.
std::string CompareAnswers(const Answers& expected, const Answers& actual, double tolerance, double size);

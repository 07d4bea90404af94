// Attached annotations: a part laid in the drawing carries labels attached to it (a multileader of every
// frame, texts with each frame, a leader and an up/down mark). Moving or turning the part moves them on its
// close: each label then draws, snaps and extends as it did before, carried by the motion (a label turned out
// of the XY plane draws its frame, leader and up/down mark in its own plane), and the labels of the same
// physical part described in the other unit system draw the same. The part is turned back after each motion,
// which must bring its labels back too.
#include "Answers.h"
#include "Checks.h"

#include "annotation/TKVRMLeader.h"
#include "annotation/TKVRMText.h"
#include "connectivity/Connector.h"
#include "db/AcDbExtents.h"
#include "db/AcDbObjectPointer.h"
#include "ge/AcGePlane.h"
#include "document/DocData.h"
#include "gi/GiRecordingDraw.h"
#include "part/TKVREntity.h"
#include "support/ScriptedCallbackARX.h"

#include <cmath>
#include <memory>
#include <numbers>

namespace
{
constexpr double kRelativeTolerance = 1e-6;
constexpr double kFarRounding = 1e-9;
// The labels' measure: their texts are this high, their frames and leaders some ten times that.
constexpr double kTextHeightInches = 1.5;
constexpr double kLabelSizeInches = 40.0;

AcGeMatrix3d Turn(double degrees, const AcGeVector3d& axis, const AcGePoint3d& through = AcGePoint3d::kOrigin)
{
    return AcGeMatrix3d::rotation(degrees * std::numbers::pi / 180.0, axis, through);
}

// Where the part starts: off the origin and turned, so that the part's change of placement is not its new
// placement.
AcGeMatrix3d StartPlacement(double perInch)
{
    return AcGeMatrix3d::translation(AcGeVector3d(20, 10, 4) * perInch) * Turn(20, AcGeVector3d::kZAxis);
}

// The grid's motions of the plan, and a turn about an oblique axis through a point off the origin.
std::vector<Placement> Motions(const GridPlan& plan, double perInch)
{
    std::vector<Placement> motions;
    const auto add = [&](const Placement& p)
    {
        for (const Placement& known : motions)
            if (known.name == p.name)
                return;
        if (p.kind != MotionKind::kNone)
            motions.push_back(p);
    };
    for (const Placement& p : plan.allPlacements)
        add(p);
    add({"turned 40 about an oblique axis through (30, -20, 10) in",
         Turn(40, AcGeVector3d(1, 2, 2), AcGePoint3d::kOrigin + AcGeVector3d(30, -20, 10) * perInch),
         MotionKind::kTilt});
    return motions;
}

// Where a label of the part points: its first connector's place, or its origin.
AcGePoint3d Anchor(const TKVREntity& part)
{
    if (!part.Connectors().isEmpty() && part.Connectors()[0] != nullptr)
        return ConnectorInWorld(*part.Connectors()[0]).location;
    return part.WcsXform() * AcGePoint3d::kOrigin;
}

// A label attached to the part; an up/down mark's rotation as inserted, for the marks whose side its turn
// decides.
struct Label
{
    AcDbObjectId id;
    bool upDownMark = false;
    double inserted = 0.0;
    // A multileader: how it was made (its plane the XY plane, X along X), to make it again in another plane.
    bool multileader = false;
    TKVRMLeader::AnnotationType type = TKVRMLeader::kAirDeviceTag;
    const wchar_t* contents = L"";
    AcGePoint3d arrow;
    AcGePoint3d text;
    double height = 0.0;
    bool dogleg = false;
};

// A multileader as the label was made, in the plane its making plane takes under the motion (unattached and
// outside the drawing's model space: the caller owns it).
TKVRMLeader* MakeLeader(const Label& label, const AcGeMatrix3d& motion, const TKVREntity* part)
{
    const AcGePoint3d arrow = motion * label.arrow;
    const AcGeVector3d normal = motion * AcGeVector3d::kZAxis;
    const AcGeVector3d direction = motion * AcGeVector3d::kXAxis;
    return TKVRMLeader::CreateMLeader(label.type, L"", L"", label.contents, motion * label.text,
                                      label.inserted, label.height, 1.0, AcDbMText::kMiddleLeft, &arrow,
                                      &normal, &direction, false, true, 0, label.dogleg, part);
}

AcDbObjectId Attach(GridDrawing& drawing, TKVREntity& part, AcDbEntity* label)
{
    AcDbObjectId id;
    drawing.Database().addAcDbObject(id, label);
    label->close();
    part.addPersistentReactor(id);
    return id;
}

// The labels, in the XY plane beside the anchor, in drawing units (u an inch of the drawing).
std::vector<Label> AttachLabels(GridDrawing& drawing, TKVREntity& part, double u)
{
    std::vector<Label> labels;
    const AcGePoint3d anchor = Anchor(part);
    const double height = kTextHeightInches * u;
    const struct
    {
        TKVRMLeader::AnnotationType type;
        const wchar_t* contents;
    } leaders[] = {{TKVRMLeader::kAirDeviceTag, L"TAG\\P2"},
                   {TKVRMLeader::kDropRise, L"UP 4"},
                   {TKVRMLeader::kTopBottom, L"BOD 12"},
                   {TKVRMLeader::kID, L"ID 7"},
                   {TKVRMLeader::kItemNumber, L"12"},
                   {TKVRMLeader::kRoomTag, L"101\\POFFICE"},
                   {TKVRMLeader::kSpool, L"S1"},
                   {TKVRMLeader::kPipeGap, L"G1"}};
    int row = 0;
    for (const auto& l : leaders)
    {
        Label label;
        label.multileader = true;
        label.upDownMark = l.type == TKVRMLeader::kDropRise || l.type == TKVRMLeader::kTopBottom;
        label.inserted = row % 2 == 0 ? 0.0 : 0.3;
        label.type = l.type;
        label.contents = l.contents;
        label.arrow = anchor;
        label.text = anchor + AcGeVector3d(12, 4 * row - 10, 0) * u;
        label.height = height;
        label.dogleg = row % 3 == 0;
        if (TKVRMLeader* leader = MakeLeader(label, AcGeMatrix3d::kIdentity, &part))
        {
            label.id = Attach(drawing, part, leader);
            labels.push_back(label);
        }
        ++row;
    }
    // Texts: the three frames a leader runs to, the two boxes, and an up/down mark; attachments that move
    // the centre (middle left, bottom centre) and one that does not.
    const struct
    {
        int frame;
        int kind;
        int source;
        AcDbMText::AttachmentPoint attachment;
        const wchar_t* contents;
    } texts[] = {{TKVRMText::kCircleFrame, TKVRMText::kLeaderText, 0, AcDbMText::kMiddleLeft, L"C1"},
                 {TKVRMText::kEllipseFrame, TKVRMText::kLeaderText, 0, AcDbMText::kBottomCenter, L"OVAL"},
                 {TKVRMText::kRectangleFrame, TKVRMText::kLeaderText, 0, AcDbMText::kTopLeft, L"RECT"},
                 {TKVRMText::kCutCornerBoxFrame, TKVRMText::kPlainText, 0, AcDbMText::kMiddleLeft, L"A\\PB"},
                 {TKVRMText::kRoundedBoxFrame, TKVRMText::kPlainText, 0, AcDbMText::kBottomCenter, L"R\\PS"},
                 {TKVRMText::kNoFrame, TKVRMText::kPlainText, TKVRMText::kDropRiseSource,
                  AcDbMText::kMiddleLeft, L"DN 6"}};
    row = 0;
    for (const auto& t : texts)
    {
        auto* text = new TKVRMText();
        text->setLocation(anchor + AcGeVector3d(-14, 5 * row - 12, 0) * u);
        text->setTextHeight(height);
        text->setRotation(row % 2 == 0 ? 0.2 : 0.0);
        text->setAttachment(t.attachment);
        text->setContents(t.contents);
        text->m_iFrame = t.frame;
        text->m_iKind = t.kind;
        text->m_iSource = t.source;
        text->m_ptLeader = anchor;
        Label label;
        label.id = Attach(drawing, part, text);
        labels.push_back(label);
        ++row;
    }
    return labels;
}

// What each label draws (lines, faces, circles and its texts' places and axes), its snaps and its extents.
void AddLabelAnswers(Answers& answers, const std::string& name, const AcDbObjectId& id,
                     const AcGePoint3d& pick, const AcGeVector3d& view)
{
    {
        AcDbObjectPointer<AcDbEntity> label(id, AcDb::kForRead);
        if (label.openStatus() != Acad::eOk)
        {
            answers[name + " open"].count = 1;
            return;
        }
        const GiDisplayList list = RecordDrawable(label.object(), view);
        AddDrawAnswers(answers, name, list, Carry::kBody);
        Answer& texts = answers[name + ".texts"];
        texts.ordered = true;
        for (const GiDisplayItem& item : list)
            if (item.primitive == GiPrimitive::kText && !item.points.empty())
            {
                ++texts.count;
                texts.points.push_back(item.worldPoint(0));
                texts.directions.push_back((item.modelToWorld * item.direction).normal());
                texts.directions.push_back((item.modelToWorld * item.normal).normal());
            }
        for (const auto& [mode, snap] :
             {std::pair{AcDb::kOsModeCen, "centre"}, std::pair{AcDb::kOsModeEnd, "end"},
              std::pair{AcDb::kOsModeNode, "node"}})
        {
            AcGePoint3dArray points;
            AcDbIntArray ids;
            label->getOsnapPoints(mode, 0, pick, pick, AcGeMatrix3d::kIdentity, points, ids);
            answers[name + " snap." + snap].points.assign(points.begin(), points.end());
        }
        AcDbExtents extents;
        Answer& box = answers[name + " extents"];
        box.carry = Carry::kTranslation;
        box.ordered = true;
        if (label->getGeomExtents(extents) == Acad::eOk)
            box.points = {extents.minPoint(), extents.maxPoint()};
    }
}

Answers LabelAnswers(const std::vector<Label>& labels, const AcGePoint3d& pick, const AcGeVector3d& view)
{
    Answers answers;
    for (std::size_t i = 0; i < labels.size(); ++i)
        AddLabelAnswers(answers, "label " + std::to_string(i), labels[i].id, pick, view);
    return answers;
}

// How far a multileader's text has turned in its plane from its rotation as inserted, as its up/down mark
// measures it (the angle of its direction on its plane, less the rotation), within -pi ... pi; its mark
// stands on the far side of the text beyond a quarter turn.
double MarkTurn(const Label& label)
{
    AcDbObjectPointer<TKVRMLeader> leader(label.id, AcDb::kForRead);
    if (leader.openStatus() != Acad::eOk)
        return 0.0;
    const std::unique_ptr<AcDbMText> text(leader->mtext());
    if (text == nullptr)
        return 0.0;
    const AcGeVector3d x = text->direction().normal();
    double delta =
        x.angleOnPlane(AcGePlane(AcGePoint3d::kOrigin, leader->normal().normal())) - label.inserted;
    if (delta > std::numbers::pi)
        delta -= 2.0 * std::numbers::pi;
    else if (delta < -std::numbers::pi)
        delta += 2.0 * std::numbers::pi;
    return delta;
}

bool MarkPointsBack(const Label& label)
{
    return std::fabs(MarkTurn(label)) > std::numbers::pi / 2.0;
}

// A mark exactly a quarter turn from its text's rotation as inserted may stand on either side: rounding
// decides. A label laid flat and sloped about Y stands there, its plane's reference axis a quarter turn from
// the XY plane's.
bool MarkOnTheLimit(const Label& label)
{
    return std::fabs(std::fabs(MarkTurn(label)) - std::numbers::pi / 2.0) < 1e-9;
}

// The up/down marks a motion sends across their texts: their labels' lines are left out of the comparison.
void LeaveOutCrossedMarks(const std::vector<Label>& labels, const std::vector<bool>& before,
                          Answers& expected)
{
    for (std::size_t i = 0; i < labels.size(); ++i)
        if (labels[i].upDownMark && MarkPointsBack(labels[i]) != before[i])
            expected.erase("label " + std::to_string(i) + ".lines");
}

std::vector<bool> MarksPointingBack(const std::vector<Label>& labels)
{
    std::vector<bool> back;
    for (const Label& label : labels)
        back.push_back(label.upDownMark && MarkPointsBack(label));
    return back;
}

// Moves the part by the motion (drawing units) as a command does: open for write, transform, close, with the
// product present so that the close moves what is attached.
void MovePart(const AcDbObjectId& id, const AcGeMatrix3d& motion)
{
    ScriptedCallbackARX product;
    product.m_strActiveCommand = L"MOVE";
    {
        AcDbObjectPointer<TKVREntity> part(id, AcDb::kForWrite);
        if (part.openStatus() == Acad::eOk)
            part->transformBy(motion);
    }
    // Each move is a command of its own: the labels' first transform of the next one is recorded afresh.
    DocData::GetDocData(acdbHostApplicationServices()->workingDatabase())
        ->SetLastAnnotationTransform(AcGeMatrix3d::kIdentity);
}

// A part of the case with its labels, laid in the drawing.
struct LabelledPart
{
    AcDbObjectId part;
    std::vector<Label> labels;

    AcGePoint3d AnchorNow() const
    {
        AcDbObjectPointer<TKVREntity> open(part, AcDb::kForRead);
        return open.openStatus() == Acad::eOk ? Anchor(*open.object()) : AcGePoint3d::kOrigin;
    }
    Answers Now(const AcGeVector3d& view) const { return LabelAnswers(labels, AnchorNow(), view); }
};

// The multileaders made afresh in the planes the motion has turned the labels into draw, snap and extend as
// the labels turned there: made with the same rotation in the same plane, their up/down marks stand on the
// same side too.
std::string MadeInPlaneFault(GridDrawing& drawing, const LabelledPart& laid, const Answers& moved,
                             const AcGeMatrix3d& motion, const AcGePoint3d& pick, const AcGeVector3d& view,
                             double tolerance, double size)
{
    AcDbObjectPointer<TKVREntity> part(laid.part, AcDb::kForRead);
    for (std::size_t i = 0; i < laid.labels.size(); ++i)
    {
        const Label& label = laid.labels[i];
        if (!label.multileader)
            continue;
        TKVRMLeader* made = MakeLeader(label, motion, part.object());
        if (made == nullptr)
            return "label " + std::to_string(i) + " not made in its turned plane";
        AcDbObjectId id;
        drawing.Database().addAcDbObject(id, made);
        made->close();
        const std::string name = "label " + std::to_string(i);
        Answers expected;
        AddLabelAnswers(expected, name, id, pick, view);
        Label remade = label;
        remade.id = id;
        if (label.upDownMark && MarkOnTheLimit(remade))
            expected.erase(name + ".lines");
        {
            AcDbObjectPointer<TKVRMLeader> erased(id, AcDb::kForWrite);
            erased->erase();
        }
        const std::string fault = CompareAnswers(expected, moved, tolerance, size);
        if (!fault.empty())
            return "made in its plane: " + fault;
    }
    return {};
}

LabelledPart LayLabelledPart(GridDrawing& drawing, const Kind& kind, const Case& parameters, int partUnits)
{
    LabelledPart laid;
    const double u = drawing.DrawingPerInch();
    TKVREntity* part = drawing.Build(kind, parameters, partUnits, StartPlacement(u)).release();
    drawing.Database().addAcDbObject(laid.part, part);
    laid.labels = AttachLabels(drawing, *part, u);
    part->close();
    return laid;
}

void Erase(const LabelledPart& laid)
{
    // Erasing the part erases its labels.
    AcDbObjectPointer<TKVREntity> part(laid.part, AcDb::kForWrite);
    if (part.openStatus() == Acad::eOk)
        part->erase();
}

// The labels follow any part alike: the sample takes them on one part of each shape, the full grid on all.
bool LabelledInSample(const Kind& kind)
{
    return kind.name == "rect straight" || kind.name == "round straight";
}

void RunAnnotations(GridDrawing& drawing, const Kind& kind, const GridPlan& plan, Tally& tally)
{
    if (plan.size == GridSize::kSample && !LabelledInSample(kind))
        return;
    TKVRMLeader::rxInit();
    TKVRMText::rxInit();
    const AcGeVector3d view = AcGeVector3d(1, 1, 1).normal();
    const Case& parameters = plan.fewCases.front();
    for (const UnitPairing& pairing : plan.pairings)
    {
        drawing.SetDrawingUnits(pairing.drawingUnits);
        const double u = drawing.DrawingPerInch();
        const double size = kLabelSizeInches * u;
        const LabelledPart laid = LayLabelledPart(drawing, kind, parameters, pairing.partUnits);
        // The same physical part of the drawing's own units, for the unit check.
        const bool compareUnits = pairing.partUnits != pairing.drawingUnits;
        const LabelledPart own =
            compareUnits ? LayLabelledPart(drawing, kind, parameters, pairing.drawingUnits) : LabelledPart{};
        const Answers still = laid.Now(view);
        if (compareUnits)
            tally.Record(kind.name, "annotation unit",
                         Where(parameters, Placement{"laid", StartPlacement(u), MotionKind::kNone}, pairing),
                         CompareAnswers(own.Now(view), still, kRelativeTolerance * size, size));
        for (const Placement& motion : Motions(plan, u))
        {
            const std::string where = Where(parameters, motion, pairing);
            const double far =
                kFarRounding * ((motion.matrix * laid.AnchorNow()) - AcGePoint3d::kOrigin).length();
            const double tolerance = kRelativeTolerance * size + far;
            const AcGeVector3d carriedView = (motion.matrix * view).normal();
            const std::vector<bool> marksBack = MarksPointingBack(laid.labels);
            MovePart(laid.part, motion.matrix);
            const Answers moved = laid.Now(carriedView);
            Answers expected = CarriedAnswers(still, motion.matrix, motion.kind);
            LeaveOutCrossedMarks(laid.labels, marksBack, expected);
            std::string fault = CompareAnswers(expected, moved, tolerance, size);
            tally.Record(kind.name, "annotation plane", where,
                         MadeInPlaneFault(drawing, laid, moved, motion.matrix, laid.AnchorNow(), carriedView,
                                          tolerance, size));
            MovePart(laid.part, motion.matrix.inverse());
            if (fault.empty())
            {
                fault = CompareAnswers(still, laid.Now(view), tolerance, size);
                if (!fault.empty())
                    fault = "moved back: " + fault;
            }
            tally.Record(kind.name, "annotation motion", where, fault);
            if (!compareUnits)
                continue;
            MovePart(own.part, motion.matrix);
            MovePart(laid.part, motion.matrix);
            tally.Record(kind.name, "annotation unit", where,
                         CompareAnswers(own.Now(carriedView), laid.Now(carriedView), tolerance, size));
            MovePart(own.part, motion.matrix.inverse());
            MovePart(laid.part, motion.matrix.inverse());
        }
        Erase(laid);
        if (compareUnits)
            Erase(own);
    }
}

const CheckRegistration kAnnotations({"attached annotations",
                                      {"annotation motion", "annotation plane", "annotation unit"},
                                      RunAnnotations});
} // namespace

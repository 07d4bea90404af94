// Connector: one end or port of a part, kept as expression texts evaluated against the part's symbols, and
// its filed record.
// Implemented in Connector.cpp (data, evaluation, filing) and ConnectorDraw.cpp (icons, flow arrows, joints).
#pragma once

#include "db/AcDbDwgFiler.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "mfc/Afx.h"

class AcDbDatabase;
class AcGiCommonDraw;
class JointDetails;
class TKVRDrawingSettings;
class TKVREntity;

class Connector
{
public:
    // Filed and compared by their text form; never renumbered. 32 bits wide, so that any stored number is a
    // value of the type.
    enum ConnectorType : Adesk::UInt32
    {
        kUnknownType = 0,
        kRectangular = 1,
        kRound = 2,
        kFlatOval = 3,
        kRectangularTap = 4,
        kRoundTap = 5,
        kFlatOvalTap = 6,
        kCableTray = 7,
        kConduit = 8,
        kPiping = 9,
        kPipingTap = 10,
        kHanger = 11,
        kPhenolic = 12,
        kPhenolicTap = 13,
    };
    enum ConnectorFlow
    {
        kUnknownFlow = 0,
        kIn = 1,
        kOut = 2,
    };

    static const Adesk::UInt16 m_ui16Version;

    Connector() = default;
    Connector(const Connector&) = default;
    Connector& operator=(const Connector&) = default;
    virtual ~Connector() = default;

    virtual Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer);
    // Draws the connector's icon, flow arrow and meeting point in part coordinates (the part has pushed its
    // world transform) and remembers the marker it was given.
    virtual void Draw(AcGiCommonDraw* draw, const CString& name, const int& gsMarker,
                      const AcGeVector3d& viewDir, const bool& planView, const bool& hideOrShade);
    virtual void List() const {}
    virtual int GetGSMarker() const { return m_iGSMarker; }

    static ConnectorType ConnectorTypeFromString(const CString& text);
    static CString ConnectorTypeToString(const ConnectorType& type);
    static ConnectorFlow ConnectorFlowFromString(const CString& text);
    static CString ConnectorFlowToString(const ConnectorFlow& flow);
    static bool ConnectorEnabledFromString(const CString& text);
    static bool IsTapType(ConnectorType type);

    ConnectorType Type() const;
    ConnectorFlow Flow() const;
    bool Enabled() const;
    CString Family() const;
    // The connector's frame (origin location; axes out, side, up), in part or world coordinates.
    void EvaluateData(const bool& world, AcGeMatrix3d& frame, AcGePoint3d& location, AcGeVector3d& out,
                      AcGeVector3d& up, double& size1, double& size2) const;
    // The opening as seen from above, in world coordinates and drawing units: its location, the level
    // direction across its axis in plan (up x out while that is level, else the level direction square to
    // the out vector on the same side) and how far the opening's section reaches along it from the location
    // (a round, rectangular or flat-oval section of the connector's sizes; any other type as round).
    void GetPlanSpan(AcGePoint3d& location, AcGeVector3d& across, double& reach) const;
    AcGePoint3d WcsLocation(bool withGap) const;
    AcGeVector3d WcsOutVector() const;
    AcGeVector3d WcsUpVector() const;
    // The catalogue joints sitting on the connector, named by four part parameters chosen by the connector's
    // name and type ("Connector A1".. for rectangular kinds, "Connector A".. for round kinds). The out
    // pointers must be null on entry; those found stay set when the answer is false.
    bool GetJointInfo(const double& size1, const double& size2, JointDetails*& joint1, JointDetails*& joint2,
                      JointDetails*& joint3, JointDetails*& joint4) const;
    // The joint gap in drawing units: the piping gap of the part's standard for piping kinds, else the gap
    // of the first joint found; 0 when none is found or it is below 1e-7.
    double GetGapDistance() const;

    // The nine expression texts, taken from or compared with another connector.
    void CopyDataFrom(const Connector& other);
    bool DataMatches(const Connector& other) const;

    TKVREntity* m_pEntity = nullptr;
    CString m_strName = L"0";
    CString m_strType;
    CString m_strLocation = L"0 0 0";
    CString m_strOutVector = L"1 0 0";
    CString m_strUpVector = L"0 0 1";
    CString m_strSize1 = L"1";
    CString m_strSize2 = L"1";
    CString m_strFlow;
    CString m_strEnabled;
    int m_iGSMarker = 0;

    // Whether a type is a duct, pipe or electrical end (the kinds that close against each other).
    static bool IsEndType(ConnectorType type);
    static bool IsPipingType(ConnectorType type) { return type == kPiping || type == kPipingTap; }
    static bool IsHangerType(ConnectorType type) { return type == kHanger; }
    // The one joint parameter of a round kind by connector name ("Connector A" for "1", C, E, G); empty
    // for another name.
    static CString JointParameterName(const CString& connectorName);

private:
    AcGeVector3d WcsVector(const CString& text, const AcGeVector3d& noOwner) const;
    // The piping gap the settings give for the part's "Standard" and size 1 (of the part's units), in
    // drawing units; 0 without the parameter or the settings.
    double PipingGap(const TKVRDrawingSettings* settings, double size1) const;
};

// The settings of a drawing (null: the working drawing) as this module reads them; null when not reachable.
TKVRDrawingSettings* DrawingSettingsOf(AcDbDatabase* database);
// A joint's gap converted from the joint's unit system into the drawing's (0 inches, 1 millimetres).
double JointGapInDrawingUnits(const JointDetails& joint, Adesk::UInt32 drawingUnits);

// Connector: one end or port of a part, kept as expression texts evaluated against the part's symbols, and
// its filed record.
#pragma once

#include "db/AcDbDwgFiler.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "mfc/Afx.h"

class AcGiCommonDraw;
class TKVREntity;

class Connector
{
public:
    // Filed and compared by their text form; never renumbered.
    enum ConnectorType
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
    // The joint drawing; remembers the marker it was given.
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
    AcGePoint3d WcsLocation(bool withGap) const;
    AcGeVector3d WcsOutVector() const;
    AcGeVector3d WcsUpVector() const;
    // The joint gap in drawing units; 0 while no joint records are reachable.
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

private:
    AcGeVector3d WcsVector(const CString& text, const AcGeVector3d& noOwner) const;
};

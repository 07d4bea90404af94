// Connection: one link of a drawing's connection graph: a connector of one part (end 1) and, once closed,
// the connector of the part that meets it (end 2), or the host part of a tap or hanger. Held by value in the
// drawing's EntitySystem and filed with the drawing settings.
#pragma once

#include "db/AcDbArrays.h"
#include "frame/DwgFilingHelpers.h"
#include "ge/AcGeMatrix3d.h"

#include <cstdint>

class AcDbDatabase;
class EntitySystem;

class Connection
{
public:
    static const Adesk::UInt16 m_ui16Version;
    // Joint names kept per end.
    static constexpr int kJointCount = 4;

    Connection() = default;
    Connection(const Connection&) = default;
    Connection(Connection&&) noexcept = default;
    Connection& operator=(const Connection&) = default;
    Connection& operator=(Connection&&) noexcept = default;
    virtual ~Connection() = default;

    // Both ends name a part.
    bool IsClosed() const { return !m_entityId1.isNull() && !m_entityId2.isNull(); }
    // Tap connections: types 4, 5, 6, 10 and 13.
    bool IsTapConnection() const;

    // The world frame in which the connector that is to meet end 1 must lie (origin, out, side, up). The
    // origin is end 1's location moved out by the full joint gap (each connector's own half-gap puts the
    // joint face halfway); jointName is that connector's first joint, and with noTurn false a rectangular
    // run gets its quarter turn. Identity while end 1 names no part.
    AcGeMatrix3d GetWcsXformForConnector2(const CString& jointName, const bool& noTurn) const;
    // The largest size of gap that frame can cross for a record of this type whose end-1 part lies in the
    // database, after the drawing's catalogue as it is now; infinity when a gap is not a number.
    static double GreatestGap(AcDbDatabase* database, Adesk::UInt32 type);

    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer);
    // A digest of every filed field, the parts by their handles whether they are in the drawing yet or not:
    // a record read with the settings, before its parts, has the digest it keeps once they are read.
    std::uint64_t Digest() const;

    // The end-1 connector's type (a Connector::ConnectorType value).
    Adesk::UInt32 m_eType = 0;
    double m_dSize1 = 0.0; // the larger of end 1's connector sizes
    double m_dSize2 = 0.0; // the smaller
    AcDbObjectId m_entityId1;
    CString m_strConnectorName1;
    AcGePoint3d m_ptLocation1;
    AcGeVector3d m_vecOut1 = AcGeVector3d::kXAxis;
    AcGeVector3d m_vecUp1 = AcGeVector3d::kZAxis;
    CString m_strJoints1[kJointCount];
    bool m_bEntityFlag1 = false;
    AcDbObjectId m_entityId2;
    CString m_strConnectorName2;
    AcGePoint3d m_ptLocation2;
    AcGeVector3d m_vecOut2 = AcGeVector3d::kXAxis;
    AcGeVector3d m_vecUp2 = AcGeVector3d::kZAxis;
    CString m_strJoints2[kJointCount];
    bool m_bEntityFlag2 = false;

private:
    // The filed fields; with anyPart the parts are written by their handles, else as filing keeps them (an
    // erased part, or one not in a drawing, as the null id).
    Acad::ErrorStatus WriteFields(AcDbDwgFiler* filer, bool anyPart) const;
    // Whether an open rectangular end sits in a run of flagged parts carrying an odd number of quarter
    // twists between their ends.
    bool SpecialCheckFor90DegreeOffset() const;
    static void Recursive90DegreeOffsetSearch(const EntitySystem* system, const AcDbObjectId& part,
                                              const CString& connectorName, bool& found, bool& twisted,
                                              AcDbObjectIdArray& visited);
};

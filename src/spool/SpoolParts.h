// SpoolParts: a spool's name with the ids of its parts, a plain pair handed between the spool operations.
#pragma once

#include "db/AcDbArrays.h"
#include "mfc/Afx.h"

class SpoolParts
{
public:
    explicit SpoolParts(const CString& spoolName = CString()) : m_strSpoolName(spoolName) {}

    CString GetSpoolName() const { return m_strSpoolName; }
    void SetSpoolName(const CString& name) { m_strSpoolName = name; }
    AcDbObjectIdArray GetParts() const { return m_parts; }
    // Appends a new id and answers -1; an id already present answers its index and changes nothing.
    int AddPart(const AcDbObjectId& partId);

private:
    CString m_strSpoolName;
    AcDbObjectIdArray m_parts;
};

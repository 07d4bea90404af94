// Hanger standard record: filing of its six stored versions (with the single-value rules of versions 2 and 3)
// and the per-size look-ups.
#include "settings/HangerStandardDetails.h"

#include <cwchar>

// Keeps a hanger standard as a table of parallel lists, one row per maximum size, and finds the
// row that applies to a part. The look-ups go through FindRow, which checks that the lists agree,
// picks the test from the service type and returns a row index or -1. Filing writes the newest
// layout. Reading spreads the single rule values of versions 2 and 3 over the rows, so that the
// look-ups find one value per row there too.
const Adesk::UInt16 HangerStandardDetails::m_ui16Version = 6;

namespace
{
// Versions 2 and 3 held one value for each of these rules instead of one per row (a sixth value, unused,
// followed them).
constexpr int kLegacyRuleValues = 6;

wchar_t* CopyText(const CString& text)
{
    const size_t length = static_cast<size_t>(text.GetLength());
    // The extra character holds the terminating null, which the copy below includes: a
    // three-letter name takes four.
    wchar_t* copy = new wchar_t[length + 1];
    std::wmemcpy(copy, static_cast<const wchar_t*>(text), length + 1);
    return copy;
}
} // namespace

Acad::ErrorStatus HangerStandardDetails::DwgOutFields(AcDbDwgFiler* filer) const
{
    WriteDwgUInt16(filer, m_ui16Version);
    WriteDwgString(filer, m_strId);
    WriteDwgDouble(filer, m_dDefaultCutoffElevation);
    WriteDwgString(filer, m_strServiceType);
    WriteDwgDoubleArray(filer, m_adMaxSizes);
    WriteDwgDoubleArray(filer, m_adMaxWidthPlusDepths);
    WriteDwgStringArray(filer, m_saHangerLibraryNames);
    WriteDwgStringArray(filer, m_saHangerPartNames);
    WriteDwgBool(filer, m_bFlag);
    WriteDwgDoubleArray(filer, m_adMaxSpacingToBranch);
    WriteDwgDoubleArray(filer, m_adMaxSpacingToElbow);
    WriteDwgDoubleArray(filer, m_adMaxSpan);
    WriteDwgDoubleArray(filer, m_adMinDistanceFromConnector);
    WriteDwgDoubleArray(filer, m_adMinDistanceFromTap);
    WriteDwgBool(filer, m_bFlag2);
    WriteDwgDouble(filer, m_dNumber);
    WriteDwgDouble(filer, m_dFlexDuctOversize);
    WriteDwgString(filer, m_strName);
    return filer->filerStatus();
}

Acad::ErrorStatus HangerStandardDetails::DwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt16 version = 0;
    if (const Acad::ErrorStatus es = CheckDwgVersion(filer, version, m_ui16Version); es != Acad::eOk)
        return es;
    ReadDwgString(filer, m_strId);
    ReadDwgDouble(filer, m_dDefaultCutoffElevation);
    if (version >= 2)
    {
        ReadDwgString(filer, m_strServiceType);
        // The old layout puts these values ahead of the lists, but the row count is known only
        // once m_adMaxSizes is read, so they wait here.
        double legacy[kLegacyRuleValues] = {};
        if (version < 4)
        {
            // The unused sixth value must be read too, or the size list would start at the wrong
            // place in the stream.
            for (double& value : legacy)
                ReadDwgDouble(filer, value);
        }
        ReadDwgDoubleArray(filer, m_adMaxSizes);
        ReadDwgDoubleArray(filer, m_adMaxWidthPlusDepths);
        ReadDwgStringArray(filer, m_saHangerLibraryNames);
        ReadDwgStringArray(filer, m_saHangerPartNames);
        if (version < 4)
        {
            // This order must match the stored order: legacy[0] is the branch spacing and
            // legacy[4] the tap distance.
            AcGeDoubleArray* rules[] = {&m_adMaxSpacingToBranch, &m_adMaxSpacingToElbow, &m_adMaxSpan,
                                        &m_adMinDistanceFromConnector, &m_adMinDistanceFromTap};
            for (int rule = 0; rule < 5; ++rule)
            {
                rules[rule]->removeAll();
                // With three size rows and legacy[2] = 10, m_adMaxSpan becomes 10, 10, 10; with no
                // size rows the list stays empty.
                for (int row = 0; row < m_adMaxSizes.length(); ++row)
                    rules[rule]->append(legacy[rule]);
            }
        }
    }
    if (version >= 3)
        ReadDwgBool(filer, m_bFlag);
    else
        m_strId = NumericIdToGuidString(m_strId);
    if (version >= 4)
    {
        ReadDwgDoubleArray(filer, m_adMaxSpacingToBranch);
        ReadDwgDoubleArray(filer, m_adMaxSpacingToElbow);
        ReadDwgDoubleArray(filer, m_adMaxSpan);
        ReadDwgDoubleArray(filer, m_adMinDistanceFromConnector);
        ReadDwgDoubleArray(filer, m_adMinDistanceFromTap);
    }
    if (version >= 5)
    {
        ReadDwgBool(filer, m_bFlag2);
        ReadDwgDouble(filer, m_dNumber);
        ReadDwgDouble(filer, m_dFlexDuctOversize);
    }
    // Older records take the identifier as their name. This follows the conversion above, so a
    // version 1 or 2 record gets the converted text.
    if (version >= 6)
        ReadDwgString(filer, m_strName);
    else
        m_strName = m_strId;
    return filer->filerStatus();
}

int HangerStandardDetails::FindRow(double size, double depth, int listLength, bool& oversize) const
{
    const int rows = m_adMaxSizes.length();
    // The list to be read must be as long as both size lists, otherwise the row found could lie
    // past its end.
    if (m_adMaxWidthPlusDepths.length() != rows || listLength != rows || rows == 0)
        return -1;
    // These comparisons are case-sensitive and exact; a service type outside both groups gets no
    // row.
    const bool rectangularKind = m_strServiceType == L"Cable Tray" || m_strServiceType == L"Flat Oval" ||
                                 m_strServiceType == L"Rectangular" || m_strServiceType == L"Phenolic";
    const bool roundKind = m_strServiceType == L"Piping" || m_strServiceType == L"Round";
    if (!rectangularKind && !roundKind)
        return -1;
    for (int row = 0; row < rows; ++row)
    {
        // Limits are inclusive and the first fit wins, so row order matters. With sizes 12 and 24
        // and sums 20 and 40, a rectangular 12 by 10 part fits row 0 by size but fails its sum (22
        // > 20), and takes row 1.
        if (size > m_adMaxSizes[row])
            continue;
        if (rectangularKind && size + depth > m_adMaxWidthPlusDepths[row])
            continue;
        return row;
    }
    // The flag is set here but not cleared in this method, so callers of the value look-ups must
    // initialise it themselves and can gather it over several calls.
    oversize = true;
    return rows - 1;
}

double HangerStandardDetails::RowValue(const AcGeDoubleArray& values, double size, double depth,
                                       bool& oversize) const
{
    const int row = FindRow(size, depth, values.length(), oversize);
    return row < 0 ? 0.0 : values[row];
}

double HangerStandardDetails::MaxSpacingToBranch(double size, double depth, bool& oversize) const
{
    return RowValue(m_adMaxSpacingToBranch, size, depth, oversize);
}

double HangerStandardDetails::MaxSpacingToElbow(double size, double depth, bool& oversize) const
{
    return RowValue(m_adMaxSpacingToElbow, size, depth, oversize);
}

double HangerStandardDetails::MaxSpan(double size, double depth, bool& oversize) const
{
    return RowValue(m_adMaxSpan, size, depth, oversize);
}

double HangerStandardDetails::MinDistanceFromConnector(double size, double depth, bool& oversize) const
{
    return RowValue(m_adMinDistanceFromConnector, size, depth, oversize);
}

double HangerStandardDetails::MinDistanceFromTap(double size, double depth, bool& oversize) const
{
    return RowValue(m_adMinDistanceFromTap, size, depth, oversize);
}

bool HangerStandardDetails::RequiredHangerLibraryAndPartName(double size, double depth, wchar_t*& library,
                                                             wchar_t*& part, bool& oversize) const
{
    oversize = false;
    const INT_PTR names = m_saHangerLibraryNames.GetSize();
    if (m_saHangerPartNames.GetSize() != names)
        return false;
    const int row = FindRow(size, depth, static_cast<int>(names), oversize);
    if (row < 0)
        return false;
    // Buffers are allocated only once a row is found, so on a false return library and part are
    // unchanged and there is nothing to free.
    library = CopyText(m_saHangerLibraryNames[row]);
    part = CopyText(m_saHangerPartNames[row]);
    return true;
}

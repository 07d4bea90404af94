// HangerStandardDetails: a hanger standard of one service type: per duct or pipe size, which hanger part to
// use and the spacing rules, one table row per maximum size.
#pragma once

#include "frame/DwgFilingHelpers.h"

class HangerStandardDetails
{
public:
    static const Adesk::UInt16 m_ui16Version;

    HangerStandardDetails() = default;
    HangerStandardDetails(const HangerStandardDetails&) = default;
    HangerStandardDetails& operator=(const HangerStandardDetails&) = default;
    virtual ~HangerStandardDetails() = default;

    virtual Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer);

    // Per-row values for a part of this size and depth. The row is the first that holds the part (rectangular
    // kinds test the size and the width-plus-depth sum, round kinds the size only); a part larger than every
    // row takes the last row and sets oversize. 0 for an empty or inconsistent table or an unknown service.
    double MaxSpacingToBranch(double size, double depth, bool& oversize) const;
    double MaxSpacingToElbow(double size, double depth, bool& oversize) const;
    double MaxSpan(double size, double depth, bool& oversize) const;
    double MinDistanceFromConnector(double size, double depth, bool& oversize) const;
    double MinDistanceFromTap(double size, double depth, bool& oversize) const;
    // The hanger's library and part names in new buffers that the caller frees with delete[]; false when no
    // row applies. Oversize is cleared first.
    bool RequiredHangerLibraryAndPartName(double size, double depth, wchar_t*& library, wchar_t*& part,
                                          bool& oversize) const;

    CString m_strId;
    CString m_strName;
    // "Cable Tray", "Flat Oval", "Rectangular", "Phenolic", "Piping" or "Round".
    CString m_strServiceType;
    double m_dDefaultCutoffElevation = 0.0;
    // Parallel per-row lists.
    AcGeDoubleArray m_adMaxSizes;
    AcGeDoubleArray m_adMaxWidthPlusDepths;
    CStringArray m_saHangerLibraryNames;
    CStringArray m_saHangerPartNames;
    bool m_bFlag = false;
    AcGeDoubleArray m_adMaxSpacingToBranch;
    AcGeDoubleArray m_adMaxSpacingToElbow;
    AcGeDoubleArray m_adMaxSpan;
    AcGeDoubleArray m_adMinDistanceFromConnector;
    AcGeDoubleArray m_adMinDistanceFromTap;
    bool m_bFlag2 = false;
    double m_dNumber = 60.0;
    double m_dFlexDuctOversize = 0.0;

private:
    // Index of the row for the part, -1 when none applies; sets oversize when the last row is taken for a
    // part larger than every row. listLength is the length of the list to be read.
    int FindRow(double size, double depth, int listLength, bool& oversize) const;
    double RowValue(const AcGeDoubleArray& values, double size, double depth, bool& oversize) const;
};

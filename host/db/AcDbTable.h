// AcDbTable (a grid of text cells placed at a position, its top-left corner, rows growing down its
// direction's perpendicular) and AcDbTableStyle (named defaults a table refers to: text height, cell
// alignment, margins, flow direction). The stand-in keeps texts and sizes; the platform's cell-range API,
// merging and formatting are not modelled.
#pragma once

#include "db/AcDbEntity.h"
#include "rx/AcString.h"

#include <string>
#include <vector>

namespace AcDb
{
enum CellAlignment
{
    kTopLeft = 1,
    kTopCenter = 2,
    kTopRight = 3,
    kMiddleLeft = 4,
    kMiddleCenter = 5,
    kMiddleRight = 6,
    kBottomLeft = 7,
    kBottomCenter = 8,
    kBottomRight = 9,
};
enum RowType
{
    kUnknownRow = 0,
    kDataRow = 1,
    kTitleRow = 2,
    kHeaderRow = 4,
    kAllRows = kDataRow | kTitleRow | kHeaderRow,
};
enum FlowDirection
{
    kTtoB = 0,
    kBtoT = 1,
};
enum CellMargin
{
    kCellMarginTop = 0x1,
    kCellMarginLeft = 0x2,
    kCellMarginBottom = 0x4,
    kCellMarginRight = 0x8,
    kCellMarginHorzSpacing = 0x10,
    kCellMarginVertSpacing = 0x20,
};
} // namespace AcDb

class AcDbTableStyle : public AcDbObject
{
public:
    ACRX_DECLARE_MEMBERS(AcDbTableStyle);

    AcDbTableStyle() = default;

    Acad::ErrorStatus getName(AcString& name) const;
    Acad::ErrorStatus setName(const ACHAR* name);
    AcDb::FlowDirection flowDirection() const;
    Acad::ErrorStatus setFlowDirection(AcDb::FlowDirection direction);
    double textHeight(AcDb::RowType rowType = AcDb::kDataRow) const;
    Acad::ErrorStatus setTextHeight(double height, int rowTypes = AcDb::kAllRows);
    AcDb::CellAlignment alignment(AcDb::RowType rowType = AcDb::kDataRow) const;
    Acad::ErrorStatus setAlignment(AcDb::CellAlignment alignment, int rowTypes = AcDb::kAllRows);
    double margin(AcDb::CellMargin margin) const;
    Acad::ErrorStatus setMargin(AcDb::CellMargin margin, double value);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
    // Per row type: data, title, header.
    static int RowIndex(AcDb::RowType rowType);
    static int MarginIndex(AcDb::CellMargin margin);

    std::wstring m_name;
    AcDb::FlowDirection m_flow = AcDb::kTtoB;
    double m_textHeight[3] = {0.18, 0.18, 0.18};
    AcDb::CellAlignment m_alignment[3] = {AcDb::kTopCenter, AcDb::kTopCenter, AcDb::kTopCenter};
    double m_margins[6] = {0.06, 0.06, 0.06, 0.06, 0.06, 0.06};
};

class AcDbTable : public AcDbEntity
{
public:
    ACRX_DECLARE_MEMBERS(AcDbTable);

    AcDbTable() = default;

    Acad::ErrorStatus setSize(int rows, int columns);
    int numRows() const;
    int numColumns() const;
    Acad::ErrorStatus setTextString(int row, int column, const ACHAR* text);
    // A new[] copy freed by the caller with delete[]; null for a cell outside the table.
    ACHAR* textString(int row, int column) const;
    Acad::ErrorStatus setColumnWidth(int column, double width);
    Acad::ErrorStatus setColumnWidth(double width);
    double columnWidth(int column) const;
    Acad::ErrorStatus setRowHeight(int row, double height);
    // Every row's height, and that of the rows a later setSize adds.
    Acad::ErrorStatus setRowHeight(double height);
    double rowHeight(int row) const;
    double width() const;
    double height() const;
    AcGePoint3d position() const;
    Acad::ErrorStatus setPosition(const AcGePoint3d& position);
    AcGeVector3d normal() const;
    Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
    AcGeVector3d direction() const;
    Acad::ErrorStatus setDirection(const AcGeVector3d& direction);
    AcDbObjectId tableStyle() const;
    Acad::ErrorStatus setTableStyle(AcDbObjectId styleId);
    double textHeight() const;
    Acad::ErrorStatus setTextHeight(double height);
    // Layout regeneration of the platform: sizes are explicit, but a row is never lower than its text needs
    // (the text height with a margin of a third of it above and below, as the table draws its texts).
    Acad::ErrorStatus generateLayout();
    Acad::ErrorStatus recomputeTableBlock(bool = true) { return generateLayout(); }

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override;

private:
    bool inside(int row, int column) const;
    AcGeVector3d down() const { return m_direction.crossProduct(m_normal); }

    int m_rows = 0;
    int m_columns = 0;
    std::vector<std::wstring> m_cells; // row-major
    std::vector<double> m_columnWidths;
    std::vector<double> m_rowHeights;
    AcGePoint3d m_position;
    AcGeVector3d m_normal = AcGeVector3d::kZAxis;
    AcGeVector3d m_direction = AcGeVector3d::kXAxis;
    AcDbObjectId m_style;
    double m_textHeight = 0.18;
    // The height of rows setSize adds, once a uniform row height was set (not filed: rows are).
    double m_uniformRowHeight = 0.0;
};

// Tables and table styles: cells, sizes, placement, grid drawing and filing.
#include "db/AcDbTable.h"

#include "db/AcDbDwgFiler.h"
#include "db/DbGeometry.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiGeometry.h"
#include "rx/AcRxClass.h"

#include <algorithm>
#include <cstring>
#include <numeric>

// Keeps a table's texts in one row-major vector beside a width for each column and a height for
// each row, and places it by a corner position, a normal and an in-plane direction. setSize and
// dwgInFields set the counts and keep the three vectors in step with them, which the other methods
// rely on when they index. Setters that can refuse an argument do so before assertWriteEnabled, so
// a refused call changes nothing. Drawing and extents walk the same sizes along m_direction and
// down(). The style is held only by id: the table draws with its own text height.
ACRX_CONS_DEFINE_MEMBERS(AcDbTableStyle, AcDbObject, L"TABLESTYLE")
ACRX_CONS_DEFINE_MEMBERS(AcDbTable, AcDbEntity, L"ACAD_TABLE")

namespace
{
// Largest table accepted, in cells (also from a stream).
constexpr int kMaxCells = 1 << 20;
// A cell's text stands this share of the text height off the cell's top and left edges.
constexpr double kCellMarginShare = 1.0 / 3.0;
} // namespace

// --- style ------------------------------------------------------------------------------------------------

int AcDbTableStyle::RowIndex(AcDb::RowType rowType)
{
    // Row types are bit flags (1, 2, 4) but the arrays have three slots, so title maps to 1,
    // header to 2, and data, unknown or a combined mask to 0. The slot order is also the filing
    // order.
    return rowType == AcDb::kTitleRow ? 1 : rowType == AcDb::kHeaderRow ? 2 : 0;
}

// Turns a margin flag into its slot, which is the flag's bit position: kCellMarginBottom, 0x4,
// gives 2. Vertical spacing and values outside the enum share slot 5, so the index stays within
// the six margins.
int AcDbTableStyle::MarginIndex(AcDb::CellMargin margin)
{
    switch (margin)
    {
    case AcDb::kCellMarginTop:
        return 0;
    case AcDb::kCellMarginLeft:
        return 1;
    case AcDb::kCellMarginBottom:
        return 2;
    case AcDb::kCellMarginRight:
        return 3;
    case AcDb::kCellMarginHorzSpacing:
        return 4;
    default:
        return 5;
    }
}

Acad::ErrorStatus AcDbTableStyle::getName(AcString& name) const
{
    assertReadEnabled();
    name = AcString(m_name);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbTableStyle::setName(const ACHAR* name)
{
    if (name == nullptr)
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_name = name;
    return Acad::eOk;
}

AcDb::FlowDirection AcDbTableStyle::flowDirection() const
{
    assertReadEnabled();
    return m_flow;
}

Acad::ErrorStatus AcDbTableStyle::setFlowDirection(AcDb::FlowDirection direction)
{
    assertWriteEnabled();
    m_flow = direction;
    return Acad::eOk;
}

double AcDbTableStyle::textHeight(AcDb::RowType rowType) const
{
    assertReadEnabled();
    return m_textHeight[RowIndex(rowType)];
}

Acad::ErrorStatus AcDbTableStyle::setTextHeight(double height, int rowTypes)
{
    // Written as a negated comparison so that NaN is refused along with zero and negative heights.
    if (!(height > 0.0))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    // rowTypes is a mask: kTitleRow | kHeaderRow, 6, sets slots 1 and 2 and leaves the data rows'
    // height alone. A mask with none of the three bits changes nothing and still returns eOk.
    for (AcDb::RowType type : {AcDb::kDataRow, AcDb::kTitleRow, AcDb::kHeaderRow})
    {
        if ((rowTypes & type) != 0)
            m_textHeight[RowIndex(type)] = height;
    }
    return Acad::eOk;
}

AcDb::CellAlignment AcDbTableStyle::alignment(AcDb::RowType rowType) const
{
    assertReadEnabled();
    return m_alignment[RowIndex(rowType)];
}

Acad::ErrorStatus AcDbTableStyle::setAlignment(AcDb::CellAlignment alignment, int rowTypes)
{
    assertWriteEnabled();
    for (AcDb::RowType type : {AcDb::kDataRow, AcDb::kTitleRow, AcDb::kHeaderRow})
    {
        if ((rowTypes & type) != 0)
            m_alignment[RowIndex(type)] = alignment;
    }
    return Acad::eOk;
}

double AcDbTableStyle::margin(AcDb::CellMargin margin) const
{
    assertReadEnabled();
    return m_margins[MarginIndex(margin)];
}

Acad::ErrorStatus AcDbTableStyle::setMargin(AcDb::CellMargin margin, double value)
{
    assertWriteEnabled();
    m_margins[MarginIndex(margin)] = value;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbTableStyle::dwgOutFields(AcDbDwgFiler* filer) const
{
    Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    // dwgInFields reads in exactly this order: name, flow, three pairs of height and alignment,
    // then six margins. The stream carries no tags, so a change here needs the same change there.
    filer->writeString(m_name.c_str());
    filer->writeUInt8(static_cast<Adesk::UInt8>(m_flow));
    for (int i = 0; i < 3; ++i)
    {
        filer->writeDouble(m_textHeight[i]);
        filer->writeUInt8(static_cast<Adesk::UInt8>(m_alignment[i]));
    }
    for (double margin : m_margins)
        filer->writeDouble(margin);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbTableStyle::dwgInFields(AcDbDwgFiler* filer)
{
    Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    AcString name;
    Adesk::UInt8 flow = 0;
    filer->readString(name);
    filer->readUInt8(&flow);
    m_name = name.str();
    // Only the value 1 gives bottom to top; other bytes fall back to top to bottom, so m_flow
    // holds a real enumerator.
    m_flow = flow == AcDb::kBtoT ? AcDb::kBtoT : AcDb::kTtoB;
    for (int i = 0; i < 3; ++i)
    {
        Adesk::UInt8 alignment = AcDb::kTopCenter;
        filer->readDouble(&m_textHeight[i]);
        filer->readUInt8(&alignment);
        // The byte is range-checked before the cast: 1 to 9 are kept, while 0 or 12 becomes top
        // center.
        m_alignment[i] = (alignment >= AcDb::kTopLeft && alignment <= AcDb::kBottomRight)
                             ? static_cast<AcDb::CellAlignment>(alignment)
                             : AcDb::kTopCenter;
    }
    for (double& margin : m_margins)
        filer->readDouble(&margin);
    return filer->filerStatus();
}

// --- table ------------------------------------------------------------------------------------------------

bool AcDbTable::inside(int row, int column) const
{
    return row >= 0 && row < m_rows && column >= 0 && column < m_columns;
}

// Cells keep their text where both sizes allow it.
Acad::ErrorStatus AcDbTable::setSize(int rows, int columns)
{
    // The product is taken in 64 bits because 65536 by 65536 would overflow an int before the
    // limit could refuse it.
    if (rows < 1 || columns < 1 || static_cast<long long>(rows) * columns > kMaxCells)
        return Acad::eInvalidInput;
    assertWriteEnabled();
    std::vector<std::wstring> cells(static_cast<size_t>(rows) * static_cast<size_t>(columns));
    // Texts move because the row stride changes: going from 3 columns to 2, the cell at row 1,
    // column 1 moves from index 4 to index 3, and the texts of column 2 are dropped. m_rows and
    // m_columns must keep their old values until this loop is done.
    for (int r = 0; r < std::min(rows, m_rows); ++r)
    {
        for (int c = 0; c < std::min(columns, m_columns); ++c)
            cells[static_cast<size_t>(r * columns + c)] =
                std::move(m_cells[static_cast<size_t>(r * m_columns + c)]);
    }
    m_cells = std::move(cells);
    // Existing widths stay; added columns copy the last one, or get 2.5 in a table that had none.
    m_columnWidths.resize(static_cast<size_t>(columns), m_columnWidths.empty() ? 2.5 : m_columnWidths.back());
    // A uniform height wins over the last row's: after setRowHeight(0.4) and then 1.0 for the last
    // row alone, added rows are 0.4 high. Without a uniform height they copy the last row, or get
    // 0.5 in an empty table.
    const double added = m_uniformRowHeight > 0.0 ? m_uniformRowHeight
                         : m_rowHeights.empty()   ? 0.5
                                                  : m_rowHeights.back();
    m_rowHeights.resize(static_cast<size_t>(rows), added);
    m_rows = rows;
    m_columns = columns;
    return Acad::eOk;
}

int AcDbTable::numRows() const
{
    assertReadEnabled();
    return m_rows;
}

int AcDbTable::numColumns() const
{
    assertReadEnabled();
    return m_columns;
}

Acad::ErrorStatus AcDbTable::setTextString(int row, int column, const ACHAR* text)
{
    if (!inside(row, column))
        return Acad::eInvalidIndex;
    assertWriteEnabled();
    // A null text empties the cell. The int index cannot overflow, as both ways of sizing a table
    // cap it at kMaxCells.
    m_cells[static_cast<size_t>(row * m_columns + column)] = text ? text : L"";
    return Acad::eOk;
}

ACHAR* AcDbTable::textString(int row, int column) const
{
    assertReadEnabled();
    if (!inside(row, column))
        return nullptr;
    const std::wstring& text = m_cells[static_cast<size_t>(row * m_columns + column)];
    // One character more than the text, for the terminator that wcscpy writes.
    auto* copy = new ACHAR[text.size() + 1];
    std::wcscpy(copy, text.c_str());
    return copy;
}

Acad::ErrorStatus AcDbTable::setColumnWidth(int column, double width)
{
    if (column < 0 || column >= m_columns || !(width > 0.0))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_columnWidths[static_cast<size_t>(column)] = width;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbTable::setColumnWidth(double width)
{
    if (!(width > 0.0))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    std::fill(m_columnWidths.begin(), m_columnWidths.end(), width);
    return Acad::eOk;
}

double AcDbTable::columnWidth(int column) const
{
    assertReadEnabled();
    return (column >= 0 && column < m_columns) ? m_columnWidths[static_cast<size_t>(column)] : 0.0;
}

Acad::ErrorStatus AcDbTable::setRowHeight(int row, double height)
{
    if (row < 0 || row >= m_rows || !(height > 0.0))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_rowHeights[static_cast<size_t>(row)] = height;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbTable::setRowHeight(double height)
{
    if (!(height > 0.0))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    std::fill(m_rowHeights.begin(), m_rowHeights.end(), height);
    // Remembered for setSize. The overload for a single row leaves this value as it is, so one odd
    // row does not affect rows added later.
    m_uniformRowHeight = height;
    return Acad::eOk;
}

// Raises rows that are too low and never shrinks one. With a text height of 0.18 the least height
// is 0.18 * (1 + 2/3) = 0.3, so a row of 0.25 becomes 0.3 and one of 0.5 stays. The margin share
// is the one subWorldDraw uses to place texts.
Acad::ErrorStatus AcDbTable::generateLayout()
{
    assertWriteEnabled();
    const double least = m_textHeight * (1.0 + 2.0 * kCellMarginShare);
    for (double& height : m_rowHeights)
        height = std::max(height, least);
    return Acad::eOk;
}

double AcDbTable::rowHeight(int row) const
{
    assertReadEnabled();
    return (row >= 0 && row < m_rows) ? m_rowHeights[static_cast<size_t>(row)] : 0.0;
}

double AcDbTable::width() const
{
    assertReadEnabled();
    return std::accumulate(m_columnWidths.begin(), m_columnWidths.end(), 0.0);
}

double AcDbTable::height() const
{
    assertReadEnabled();
    return std::accumulate(m_rowHeights.begin(), m_rowHeights.end(), 0.0);
}

AcGePoint3d AcDbTable::position() const
{
    assertReadEnabled();
    return m_position;
}

Acad::ErrorStatus AcDbTable::setPosition(const AcGePoint3d& position)
{
    assertWriteEnabled();
    m_position = position;
    return Acad::eOk;
}

AcGeVector3d AcDbTable::normal() const
{
    assertReadEnabled();
    return m_normal;
}

Acad::ErrorStatus AcDbTable::setNormal(const AcGeVector3d& normal)
{
    // A zero vector has no direction to normalise, so it is refused before the stored normal is
    // touched.
    if (normal.isZeroLength())
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_normal = normal.normal();
    return Acad::eOk;
}

AcGeVector3d AcDbTable::direction() const
{
    assertReadEnabled();
    return m_direction;
}

Acad::ErrorStatus AcDbTable::setDirection(const AcGeVector3d& direction)
{
    AcGeVector3d inPlane;
    // The request is resolved against the normal held at this moment, and the helper's result, not
    // the caller's vector, is what gets stored.
    if (!DbGeometry::DirectionInPlane(m_normal, direction, inPlane))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_direction = inPlane;
    return Acad::eOk;
}

AcDbObjectId AcDbTable::tableStyle() const
{
    assertReadEnabled();
    return m_style;
}

Acad::ErrorStatus AcDbTable::setTableStyle(AcDbObjectId styleId)
{
    assertWriteEnabled();
    // Stores the reference only; text height, row heights and cells are left as they are.
    m_style = styleId;
    return Acad::eOk;
}

double AcDbTable::textHeight() const
{
    assertReadEnabled();
    return m_textHeight;
}

Acad::ErrorStatus AcDbTable::setTextHeight(double height)
{
    if (!(height > 0.0))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_textHeight = height;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbTable::subTransformBy(const AcGeMatrix3d& xform)
{
    // Sizes are plain numbers along two perpendicular axes, so a single factor must fit both; a
    // transform that stretches or skews them unevenly cannot be expressed and is refused.
    if (!xform.isUniScaledOrtho())
        return Acad::eNotApplicable;
    assertWriteEnabled();
    const double scale = xform.scale();
    m_position.transformBy(xform);
    m_normal.transformBy(xform);
    // The transform may have scaled the vectors too. They go back to unit length because the sizes
    // carry the scale; otherwise it would count twice when drawing. With a scale of 2, a 2.5
    // column becomes 5.
    m_normal.normalize();
    m_direction.transformBy(xform);
    m_direction.normalize();
    for (double& w : m_columnWidths)
        w *= scale;
    for (double& h : m_rowHeights)
        h *= scale;
    m_textHeight *= scale;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbTable::subGetGeomExtents(AcDbExtents& extents) const
{
    const double w = width(), h = height();
    // Starts from fresh extents, so what the caller passed in is discarded. The four corners bound
    // the grid even when it is rotated; a table without cells gives just its position.
    extents = AcDbExtents();
    extents.addPoint(m_position);
    extents.addPoint(m_position + m_direction * w);
    extents.addPoint(m_position + down() * h);
    extents.addPoint(m_position + m_direction * w + down() * h);
    return Acad::eOk;
}

// The grid lines, then each cell's text at its top-left corner inside a small margin.
Adesk::Boolean AcDbTable::subWorldDraw(AcGiWorldDraw* wd)
{
    if (wd == nullptr || m_rows == 0)
        return Adesk::kTrue;
    const double w = width(), h = height();
    double y = 0.0;
    // Runs one past the last row, since 3 rows need 4 lines. The closing line lies at the summed
    // height, and the check below keeps it from reading a height that does not exist.
    for (int r = 0; r <= m_rows; ++r)
    {
        const AcGePoint3d line[2] = {m_position + down() * y, m_position + down() * y + m_direction * w};
        wd->geometry().polyline(2, line, &m_normal);
        if (r < m_rows)
            y += m_rowHeights[static_cast<size_t>(r)];
    }
    double x = 0.0;
    for (int c = 0; c <= m_columns; ++c)
    {
        const AcGePoint3d line[2] = {m_position + m_direction * x, m_position + m_direction * x + down() * h};
        wd->geometry().polyline(2, line, &m_normal);
        if (c < m_columns)
            x += m_columnWidths[static_cast<size_t>(c)];
    }
    y = 0.0;
    for (int r = 0; r < m_rows; ++r)
    {
        x = 0.0;
        for (int c = 0; c < m_columns; ++c)
        {
            const std::wstring& text = m_cells[static_cast<size_t>(r * m_columns + c)];
            const double margin = m_textHeight * kCellMarginShare;
            // The text point lies one margin plus one text height below the row's top: 0.06 + 0.18
            // = 0.24 for the default height. Empty cells draw nothing, but x still has to advance
            // past them.
            if (!text.empty())
                wd->geometry().text(m_position + m_direction * (x + margin) +
                                        down() * (y + margin + m_textHeight),
                                    m_normal, m_direction, m_textHeight, 1.0, 0.0, text.c_str());
            x += m_columnWidths[static_cast<size_t>(c)];
        }
        y += m_rowHeights[static_cast<size_t>(r)];
    }
    return Adesk::kTrue;
}

Acad::ErrorStatus AcDbTable::dwgOutFields(AcDbDwgFiler* filer) const
{
    Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writePoint3d(m_position);
    filer->writeVector3d(m_normal);
    filer->writeVector3d(m_direction);
    filer->writeHardPointerId(m_style);
    filer->writeDouble(m_textHeight);
    // The counts go before the lists because the reader needs them to know how many widths,
    // heights and texts follow.
    filer->writeInt32(m_rows);
    filer->writeInt32(m_columns);
    for (double w : m_columnWidths)
        filer->writeDouble(w);
    for (double h : m_rowHeights)
        filer->writeDouble(h);
    for (const std::wstring& text : m_cells)
        filer->writeString(text.c_str());
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbTable::dwgInFields(AcDbDwgFiler* filer)
{
    Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    AcDbHardPointerId style;
    Adesk::Int32 rows = 0, columns = 0;
    filer->readPoint3d(&m_position);
    filer->readVector3d(&m_normal);
    filer->readVector3d(&m_direction);
    filer->readHardPointerId(&style);
    filer->readDouble(&m_textHeight);
    filer->readInt32(&rows);
    filer->readInt32(&columns);
    m_style = style;
    // A zero normal or direction would make down() zero and collapse the rows onto one line, so
    // the default axes replace it.
    if (m_normal.isZeroLength())
        m_normal = AcGeVector3d::kZAxis;
    if (m_direction.isZeroLength())
        m_direction = AcGeVector3d::kXAxis;
    // Emptied before the new lists are read, so that the early returns below leave a consistent
    // empty table instead of old cells under new placement.
    m_rows = m_columns = 0;
    m_cells.clear();
    m_columnWidths.clear();
    m_rowHeights.clear();
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    // Zero by zero is valid, being a table never sized, but zero in one count alone is not. The
    // error is set on the filer so that its later users see it as well.
    if (rows < 0 || columns < 0 || static_cast<long long>(rows) * columns > kMaxCells ||
        (rows == 0) != (columns == 0))
    {
        filer->setFilerStatus(Acad::eFilerError);
        return filer->filerStatus();
    }
    // The lists grow entry by entry and the loops stop at the first read error, so a short stream
    // does not run through the whole announced count.
    for (Adesk::Int32 c = 0; c < columns && filer->filerStatus() == Acad::eOk; ++c)
    {
        double w = 0.0;
        filer->readDouble(&w);
        m_columnWidths.push_back(w);
    }
    for (Adesk::Int32 r = 0; r < rows && filer->filerStatus() == Acad::eOk; ++r)
    {
        double h = 0.0;
        filer->readDouble(&h);
        m_rowHeights.push_back(h);
    }
    for (long long i = 0; i < static_cast<long long>(rows) * columns && filer->filerStatus() == Acad::eOk;
         ++i)
    {
        AcString text;
        filer->readString(text);
        m_cells.push_back(text.str());
    }
    if (filer->filerStatus() != Acad::eOk)
    {
        // Partly read lists are dropped, as they would not match any row and column count.
        m_cells.clear();
        m_columnWidths.clear();
        m_rowHeights.clear();
        return filer->filerStatus();
    }
    // Set last, once the lists are complete, since the counts are what the other methods use as
    // index limits.
    m_rows = rows;
    m_columns = columns;
    return Acad::eOk;
}

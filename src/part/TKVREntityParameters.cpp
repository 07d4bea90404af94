// TKVREntity: the parameter list (look-ups, adding and removing), the cached symbol map, re-evaluation with
// the transitive dependency search, conditions, item-number texts, and copying and comparing part data.
#include "part/TKVREntity.h"

#include "connectivity/Connector.h"
#include "formula/Evaluator.h"
#include "formula/ScriptEngine.h"
#include "frame/DwgTextFiler.h"
#include "frame/ICallbackARX.h"
#include "geometry/BooleanBoundary.h"
#include "geometry/GeomBase.h"
#include "geometry/GeomHanger.h"
#include "geometry/GeomTruss.h"
#include "part/Grip.h"
#include "formula/Parameter.h"
#include "formula/QuoteText.h"

#include <initializer_list>

namespace
{
// Brings records to the source's count: surplus records are deleted from the front, missing ones appended.
template <class T> void MatchCount(AcArray<T*>& records, int count, TKVREntity* owner)
{
    // Of five records with three wanted, the first two are deleted and the last three move to the
    // front. The caller then overwrites their contents, so which ones survive does not matter, but
    // pointers to the deleted ones are dead.
    while (records.length() > count)
    {
        delete records.first();
        records.removeFirst();
    }
    while (records.length() < count)
    {
        // A new record gets its owner before it joins the list, while surviving records keep the
        // one they have.
        T* record = new T();
        record->m_pEntity = owner;
        records.append(record);
    }
}

// One row answers one question, such as the height at connector 2. The order of the names decides:
// a part with only "Diameter" and "A" gets "Diameter" for that height, because it stands before
// "A" in the row.
struct DimensionCandidates
{
    const wchar_t* dimension;
    int index;
    std::initializer_list<const wchar_t*> names;
};

// The parameters giving a connector's width or height, first existing one wins.
const DimensionCandidates kDimensionCandidates[] = {
    {L"Width",
     1,
     {L"A", L"Width", L"Start Width", L"Inlet Size", L"Primary Inlet Size", L"Valve Size", L"Diameter",
      L"Start Diameter", L"Width 1"}},
    {L"Width",
     2,
     {L"C", L"Width", L"End Width", L"Outlet Width", L"A", L"Diameter", L"End Diameter", L"Width 2"}},
    {L"Width",
     3,
     {L"E", L"Width", L"End Width", L"Outlet Width", L"A", L"Diameter", L"End Diameter", L"Width 1"}},
    {L"Width",
     4,
     {L"G", L"Width", L"End Width", L"Outlet Width", L"A", L"Diameter", L"End Diameter", L"Width 2"}},
    {L"Height", 1, {L"B", L"Height", L"Start Height", L"Diameter", L"Start Diameter", L"A"}},
    {L"Height", 2, {L"D", L"B", L"Height", L"End Height", L"Diameter", L"End Diameter", L"C", L"A"}},
    {L"Height", 3, {L"F", L"B", L"Height", L"End Height", L"Diameter", L"End Diameter", L"E", L"A"}},
    {L"Height", 4, {L"H", L"B", L"Height", L"End Height", L"Diameter", L"End Diameter", L"G", L"A"}},
};
} // namespace

// The comparison is exact, including case, and the first match in list order wins. The part keeps
// ownership: the pointer dies when the parameter is removed or when CopyPartDataFrom trims the
// list.
Parameter* TKVREntity::GetParameterNamed(const CString& name) const
{
    assertReadEnabled();
    for (Parameter* parameter : m_parameters)
        if (parameter != nullptr && parameter->m_sName == name)
            return parameter;
    return nullptr;
}

// AddParameter refuses only an exact duplicate, so "Width" and "width" can both exist. This
// returns whichever comes first.
Parameter* TKVREntity::GetParameterNamedIgnoringCase(const CString& name) const
{
    assertReadEnabled();
    for (Parameter* parameter : m_parameters)
        if (parameter != nullptr && parameter->m_sName.CompareNoCase(name) == 0)
            return parameter;
    return nullptr;
}

Parameter* TKVREntity::GetParameterSymbol(const CString& symbol) const
{
    assertReadEnabled();
    // Without this test an empty symbol would match the first parameter that has none.
    if (symbol.IsEmpty())
        return nullptr;
    for (Parameter* parameter : m_parameters)
        if (parameter != nullptr && parameter->m_sSymbol == symbol)
            return parameter;
    return nullptr;
}

Parameter* TKVREntity::GetParameterFor(const CString& dimension, const int& index) const
{
    assertReadEnabled();
    for (const DimensionCandidates& candidates : kDimensionCandidates)
    {
        if (dimension != candidates.dimension || index != candidates.index)
            continue;
        for (const wchar_t* name : candidates.names)
            if (Parameter* parameter = GetParameterNamed(name))
                return parameter;
        // Each pair of dimension and index has a single row, so no later row could help.
        return nullptr;
    }
    return nullptr;
}

// Returns false for an empty or already used name, and true without adding anything while an undo
// runs. Only the name has to be unique: of two parameters with the same symbol, GetParameterSymbol
// finds the first.
bool TKVREntity::AddParameter(const CString& name, const CString& symbol, const CString& value,
                              const int& type, const CString& create, const CString& modify,
                              const bool& flag1, const bool& flag2, const bool& flag3,
                              const bool& affectsItemNumber, const CString& equation)
{
    if (isUndoing())
        return true;
    assertWriteEnabled();
    if (name.IsEmpty() || GetParameterNamed(name) != nullptr)
        return false;
    auto* parameter = new Parameter();
    parameter->m_pEntity = this;
    parameter->m_sName = name;
    parameter->m_sSymbol = symbol;
    parameter->m_eType = static_cast<Parameter::ParameterType>(type);
    parameter->SetValue(value, false);
    parameter->SetCreate(create);
    parameter->SetModify(modify);
    parameter->m_bFlag1 = flag1;
    parameter->m_bFlag2 = flag2;
    parameter->m_bFlag3 = flag3;
    parameter->m_bAffectsItemNumber = affectsItemNumber;
    parameter->m_sEquation = equation;
    m_parameters.append(parameter);
    // The cached map was filled from the old list, so it is dropped and the next look-up fills it
    // again.
    ResetParameterValueMapCache();
    return true;
}

bool TKVREntity::RemoveParameterNamed(const CString& name)
{
    if (isUndoing())
        return true;
    assertWriteEnabled();
    if (name.IsEmpty())
        return false;
    for (int i = 0; i < m_parameters.length(); ++i)
    {
        if (m_parameters[i] == nullptr || m_parameters[i]->m_sName != name)
            continue;
        // The list owns its parameters. The loop is left right after the removal, so the shifted
        // indices do no harm.
        delete m_parameters[i];
        m_parameters.removeAt(i);
        ResetParameterValueMapCache();
        return true;
    }
    return false;
}

// The map is filled on first use and then reused until it is reset or a refresh is asked for. Code
// that changes parameters must therefore reset it, or readers passing false get old values. The
// reference is to the cache itself, so the next reset empties it in the holder's hands.
const SymbolMap& TKVREntity::GetParameterValueMap(bool refresh) const
{
    if (refresh)
        m_parameterValueMap.RemoveAll();
    if (m_parameterValueMap.IsEmpty())
        ScriptEngine::FillSymbolMap(this, m_parameterValueMap, m_eUnitSystem);
    return m_parameterValueMap;
}

void TKVREntity::ResetParameterValueMapCache() const
{
    m_parameterValueMap.RemoveAll();
}

void TKVREntity::DropSettingsCaches() const
{
    ResetParameterValueMapCache();
    m_bElevationsCached = false;
    m_bTopAndBottomCached = false;
}

// The presence of text decides, not what it says: a "Batch" value of "0" counts, a missing or
// empty one does not.
bool TKVREntity::IsLockedForBatch() const
{
    const Parameter* batch = GetParameterNamed(L"Batch");
    return batch != nullptr && !batch->m_sValue.IsEmpty();
}

// One pass in list order, with no sorting by dependency. Parameters with update mode 1 are left
// out unless the caller forces them.
void TKVREntity::UpdateAllParametersWithEquations(bool force)
{
    if (isUndoing())
        return;
    assertWriteEnabled();
    for (Parameter* parameter : m_parameters)
        if (parameter != nullptr && !parameter->m_sEquation.IsEmpty() &&
            (force || parameter->m_iUpdateMode != 1))
            parameter->EvaluateEquation();
}

// Re-evaluates what depends on the symbol, directly or through others. If B is computed from A and
// C from B, a call with "A" evaluates B and then C when they stand in that order in the list. The
// parameter that carries the symbol itself is skipped.
void TKVREntity::UpdateParametersReferencing(const CString& symbol, bool force)
{
    if (isUndoing())
        return;
    assertWriteEnabled();
    if (symbol.IsEmpty())
        return;
    for (Parameter* parameter : m_parameters)
    {
        if (parameter == nullptr || parameter->m_sSymbol == symbol || parameter->m_sEquation.IsEmpty())
            continue;
        // Refilled for each parameter, so that each sees the values updated before it.
        SymbolMap& symbols = const_cast<SymbolMap&>(GetParameterValueMap(true));
        // The list belongs to one search. If it were shared, a symbol visited for an earlier
        // parameter would cut off the search for a later one.
        CStringArray visited;
        if (RecursiveSearchForEquationDependingOnSymbol(parameter, symbol, symbols, visited) &&
            (force || parameter->m_iUpdateMode != 1))
            parameter->EvaluateEquation();
    }
    // The last evaluation may have changed a value after the map was last filled.
    ResetParameterValueMapCache();
}

// Searches depth first, taking turns with EquationDependsOnSymbol: this method picks a parameter's
// three expressions, the other finds the names in each and comes back here for their parameters. A
// dependency through the minimum or maximum counts like one through the equation.
bool TKVREntity::RecursiveSearchForEquationDependingOnSymbol(const Parameter* parameter,
                                                             const CString& symbol, SymbolMap& symbols,
                                                             CStringArray& visited) const
{
    if (parameter == nullptr || symbol.IsEmpty())
        return false;
    // A parameter without any expression depends on nothing and ends this branch.
    if (parameter->m_sEquation.IsEmpty() && parameter->m_sMinimum.IsEmpty() &&
        parameter->m_sMaximum.IsEmpty())
        return false;
    // The symbol is noted before going deeper, which ends loops: if B uses C and C uses B, the
    // second arrival at B returns false. Nothing is lost, since a hit found earlier would already
    // have ended the whole search. A parameter without a symbol cannot be reached by name and
    // needs no entry.
    if (!parameter->m_sSymbol.IsEmpty())
    {
        for (INT_PTR i = 0; i < visited.GetSize(); ++i)
            if (visited[i] == parameter->m_sSymbol)
                return false;
        visited.Add(parameter->m_sSymbol);
    }
    return EquationDependsOnSymbol(parameter, symbol, symbols, visited, parameter->m_sEquation) ||
           EquationDependsOnSymbol(parameter, symbol, symbols, visited, parameter->m_sMinimum) ||
           EquationDependsOnSymbol(parameter, symbol, symbols, visited, parameter->m_sMaximum);
}

bool TKVREntity::EquationDependsOnSymbol(const Parameter* parameter, const CString& symbol,
                                         SymbolMap& symbols, CStringArray& visited, CString expression) const
{
    if (parameter == nullptr || symbol.IsEmpty() || expression.IsEmpty())
        return false;
    // Drops the enclosing brackets, taking the last character to be the closing one: "[A+B]" has
    // five characters, and the three from position 1 give "A+B". A lone "[" becomes empty instead
    // of asking for a negative length.
    if (expression[0] == L'[')
        expression = expression.Mid(1, expression.GetLength() >= 2 ? expression.GetLength() - 2 : 0);
    CStringArray names;
    Evaluator(expression, &symbols).ExpressionDependsOnSymbols(names);
    // All direct names are compared first, so a plain reference is found without any recursion.
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        if (names[i] == symbol)
            return true;
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        if (RecursiveSearchForEquationDependingOnSymbol(GetParameterSymbol(names[i]), symbol, symbols,
                                                        visited))
            return true;
    return false;
}

// An empty condition holds. Otherwise the script engine reduces the condition to a text, using the
// cached symbol values.
bool TKVREntity::EvaluateIfExpression(CString condition) const
{
    if (condition.IsEmpty())
        return true;
    const int length = condition.GetLength();
    if (length >= 2 && condition[0] == L'[' && condition[length - 1] == L']')
        condition = condition.Mid(1, length - 2);
    // A bare condition is wrapped so that it yields 1 or 0: "A>5" becomes "IF(A>5){1}IF(1=1){0}",
    // where the second branch catches all that fails the first. Text already starting with "IF("
    // keeps its own results.
    if (condition.Left(3) != L"IF(")
        condition = L"IF(" + condition + L"){1}IF(1=1){0}";
    const CString reduced = StripEnclosingQuotes(
        ScriptEngine::GetSimpleStringFromString(GetParameterValueMap(false), L"[" + condition + L"]"));
    CString upper = reduced;
    upper.MakeUpper();
    // Only "0" and "false" in any case mean no. Any other result, an empty text included, means
    // yes.
    return reduced != L"0" && upper != L"FALSE";
}

// The text gives a point in the part's own coordinates, which is then carried into world
// coordinates. The result is true whatever the text holds.
bool TKVREntity::GetWcsPointFromEquation(const CString& text, AcGePoint3d& point) const
{
    ScriptEngine::GetPointFromString(GetParameterValueMap(false), text, point);
    point.transformBy(WcsXform());
    return true;
}

bool TKVREntity::InheritParametersFrom(const TKVREntity* source, const CString& first, const CString& second)
{
    if (isUndoing())
        return true;
    assertWriteEnabled();
    ICallbackARX* callback = GetCallbackARX();
    if (callback == nullptr)
        return true;
    auto* from = const_cast<TKVREntity*>(source);
    // Only this part's outcome is returned. The assembly members inherit from the same source
    // afterwards, and their results are dropped.
    const bool inherited = callback->InheritParameters(from, first, this, second, false);
    for (TKVREntity* member : m_partAssembly)
        if (member != nullptr)
            callback->InheritParameters(from, first, member, L"1", true);
    return inherited;
}

CString TKVREntity::GetItemNumberComparisonString(bool withoutNumber)
{
    assertReadEnabled();
    // Parts are compared by this text, so the order of the parameter list matters as well as the
    // values. It has the form "Library:Part Width=10 Height=5", with just the parameters marked as
    // affecting the item number. Leaving out "Number" lets parts that differ only there give the
    // same text.
    CString text = m_strLibrary + L":" + m_strPart;
    for (const Parameter* parameter : m_parameters)
    {
        if (parameter == nullptr || !parameter->m_bAffectsItemNumber)
            continue;
        if (withoutNumber && parameter->m_sName == L"Number")
            continue;
        text += L" " + parameter->m_sName + L"=" + parameter->ValueAsString();
    }
    return text;
}

void TKVREntity::CopyPartDataFrom(const TKVREntity* source)
{
    if (source == nullptr || isUndoing())
        return;
    assertWriteEnabled();
    m_strProductText1 = source->m_strProductText1;
    m_strProductText2 = source->m_strProductText2;
    m_bOriginGrip = source->m_bOriginGrip;
    m_bProductFlag1 = source->m_bProductFlag1;
    m_bProductFlag2 = source->m_bProductFlag2;
    m_bItemNumbering = source->m_bItemNumbering;
    m_strProductLongText = source->m_strProductLongText;
    m_strProductText3 = source->m_strProductText3;
    m_strProductText4 = source->m_strProductText4;

    // Once the counts agree, one index serves both lists. A null record in the source leaves this
    // part's record as it is.
    MatchCount(m_parameters, source->m_parameters.length(), this);
    for (int i = 0; i < m_parameters.length(); ++i)
    {
        if (source->m_parameters[i] == nullptr)
            continue;
        *m_parameters[i] = *source->m_parameters[i];
        // Set after the assignment, so the owner is this part whatever the assignment carried
        // over.
        m_parameters[i]->m_pEntity = this;
    }
    ResetParameterValueMapCache();

    MatchCount(m_grips, source->m_grips.length(), this);
    for (int i = 0; i < m_grips.length(); ++i)
        if (source->m_grips[i] != nullptr)
            m_grips[i]->CopyDataFrom(*source->m_grips[i]);
    MatchCount(m_connectors, source->m_connectors.length(), this);
    for (int i = 0; i < m_connectors.length(); ++i)
        if (source->m_connectors[i] != nullptr)
            m_connectors[i]->CopyDataFrom(*source->m_connectors[i]);

    // A structural slab takes over all the data above but keeps its own geometries.
    if (m_strLibrary == L"Structural" && m_strPart == L"Slab")
        return;
    // The rod translations of the first hanger and the moved nodes of the first truss belong to this part's
    // placement: they are kept through the copy.
    AcArray<AcGeVector3d> translations;
    bool keptTranslations = false;
    GeomTruss::DiagonalOffsets offsets;
    bool keptOffsets = false;
    // The kept data has to be read before each geometry is deleted, and the flags make the first
    // hanger and first truss count. The source must be another part, because this part's
    // geometries are gone before the source's are read.
    while (!m_geometries.isEmpty())
    {
        GeomBase* geometry = m_geometries.first();
        if (const auto* hanger = dynamic_cast<const GeomHanger*>(geometry);
            hanger != nullptr && !keptTranslations)
        {
            translations = hanger->GetHangerTranslations();
            keptTranslations = true;
        }
        if (const auto* truss = dynamic_cast<const GeomTruss*>(geometry); truss != nullptr && !keptOffsets)
        {
            truss->GetDiagonalOffsetsMap(offsets);
            keptOffsets = true;
        }
        delete geometry;
        m_geometries.removeFirst();
    }
    // Each geometry is cloned through the text filer: written, rewound and read back by the factory.
    for (const GeomBase* geometry : source->m_geometries)
    {
        if (geometry == nullptr)
            continue;
        DwgTextFiler filer;
        WriteGeometry(*geometry, &filer);
        filer.seek(0, 0); // rewinds the text filer
        GeomBase* clone = nullptr;
        ReadGeometry(clone, &filer);
        // A geometry the factory does not rebuild is left out, so this part can end up with fewer
        // than the source.
        if (clone == nullptr)
            continue;
        // The clone has no owner yet, so taking over the translations leaves the copied "Hanger Length" and
        // "Hanger Count" as they came from the source.
        if (auto* hanger = dynamic_cast<GeomHanger*>(clone))
            hanger->SetHangerTranslations(translations, AcDbObjectId::kNull);
        // Every cloned truss gets the offsets of this part's former first truss, not those of the
        // source's truss.
        if (auto* truss = dynamic_cast<GeomTruss*>(clone))
            truss->SetDiagonalOffsetsMap(offsets);
        // The owner comes last because the hanger step above relies on the clone having none.
        clone->m_pOwner = this;
        m_geometries.append(clone);
    }
}

// Compares how two parts are built, not their sizes or their library and part names. The answer
// can depend on which part is asked, since minimums are judged from the other part's side.
bool TKVREntity::PartDataMatches(const TKVREntity* other) const
{
    if (other == nullptr)
        return false;
    // Equal counts come first because the loops below use one index for both lists.
    if (m_parameters.length() != other->m_parameters.length() ||
        m_grips.length() != other->m_grips.length() ||
        m_geometries.length() != other->m_geometries.length() ||
        m_connectors.length() != other->m_connectors.length())
        return false;
    if (m_strProductText1 != other->m_strProductText1 || m_strProductText2 != other->m_strProductText2 ||
        m_bOriginGrip != other->m_bOriginGrip || m_bProductFlag1 != other->m_bProductFlag1 ||
        m_bProductFlag2 != other->m_bProductFlag2 || m_bItemNumbering != other->m_bItemNumbering ||
        m_booleanBoundaries.length() != other->m_booleanBoundaries.length())
        return false;
    for (int i = 0; i < m_parameters.length(); ++i)
    {
        const Parameter* a = m_parameters[i];
        const Parameter* b = other->m_parameters[i];
        if (a == nullptr || b == nullptr)
        {
            // Two null entries match, one null entry against a parameter does not.
            if (a != b)
                return false;
            continue;
        }
        // Values are not compared; a minimum counts only when the other part has one.
        if (a->m_eType != b->m_eType || a->m_sName != b->m_sName || a->m_sSymbol != b->m_sSymbol ||
            a->m_sCreate != b->m_sCreate || a->m_sModify != b->m_sModify || a->m_bFlag1 != b->m_bFlag1 ||
            a->m_bFlag2 != b->m_bFlag2 || a->m_iUpdateMode != b->m_iUpdateMode ||
            a->m_bFlag3 != b->m_bFlag3 || a->m_bAffectsItemNumber != b->m_bAffectsItemNumber ||
            a->m_sEquation != b->m_sEquation)
            return false;
        // With "5" here and nothing in the other part the minimums agree; asked the other way
        // round, they do not.
        if (!b->m_sMinimum.IsEmpty() && a->m_sMinimum != b->m_sMinimum)
            return false;
        // Of the texts just the number is compared, not the wording.
        if (a->m_sMaximum != b->m_sMaximum || a->m_saTexts.GetSize() != b->m_saTexts.GetSize() ||
            a->m_bFlag5 != b->m_bFlag5)
            return false;
    }
    // Unlike with parameters, a null grip on either side is passed over, and the connectors below
    // are treated the same way.
    for (int i = 0; i < m_grips.length(); ++i)
        if (m_grips[i] != nullptr && other->m_grips[i] != nullptr &&
            !m_grips[i]->DataMatches(*other->m_grips[i]))
            return false;
    for (int i = 0; i < m_connectors.length(); ++i)
        if (m_connectors[i] != nullptr && other->m_connectors[i] != nullptr &&
            !m_connectors[i]->DataMatches(*other->m_connectors[i]))
            return false;
    // A null geometry here is skipped, while one in the other part is handed on to the comparison.
    for (int i = 0; i < m_geometries.length(); ++i)
        if (m_geometries[i] != nullptr && !m_geometries[i]->GeometryDataMatches(other->m_geometries[i]))
            return false;
    return true;
}

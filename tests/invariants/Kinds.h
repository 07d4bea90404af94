// The geometry kinds the invariant checks run over: a kind is a name, a family, a generator of parameter sets
// and a builder that fills a part (geometries, parameters, connectors) as a catalogue part has them, with
// every length in the part's own units.
//
// Adding a kind: in the family's file (RectangularKinds.cpp, RoundKinds.cpp, FlatOvalKinds.cpp,
// SupportKinds.cpp, or a new *Kinds.cpp in this folder) write a builder `void Build(const Case&,
// PartBuilder&)` and a generator `std::vector<Case> Cases()`, and list them in that file's `const
// KindRegistration` with the kind's traits. Lengths go through PartBuilder::Len/Pt (sizes are given in
// inches, the builder writes them in the part's units); angles and directions are written as they are. A
// builder that also gives its connectors makes the end-face check run for it. A kind that breaks a check for
// a reason its catalogue data gives is named in Exceptions() (Grid.cpp); a fault being mended elsewhere goes
// in PendingFaults().
#pragma once

#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "mfc/CString.h"

#include <cmath>
#include <functional>
#include <initializer_list>
#include <map>
#include <numbers>
#include <string>
#include <vector>

class GeomBase;
class TKVREntity;

// One parameter set of a kind: named numbers (sizes in inches, angles in degrees, ratios) and a label that
// reproduces it in a failure message.
struct Case
{
    std::string label;
    std::map<std::string, double> values;

    double Get(const std::string& name, double fallback) const
    {
        const auto it = values.find(name);
        return it == values.end() ? fallback : it->second;
    }
};

// What the builder writes into: the part, in its own units. Len scales a size given in inches into the
// part's units (1 or 25.4 part units per inch).
class PartBuilder
{
public:
    PartBuilder(TKVREntity& part, double partUnitsPerInch) : m_part(part), m_scale(partUnitsPerInch) {}

    double Scale() const { return m_scale; }
    CString Len(double inches) const;
    CString Num(double value) const;
    CString Pt(double x, double y, double z) const;
    CString Pt(const AcGePoint3d& inches) const { return Pt(inches.x, inches.y, inches.z); }
    CString Dir(const AcGeVector3d& direction) const;

    void Name(const wchar_t* library, const wchar_t* part);
    void Add(GeomBase* geometry);
    // A length parameter (inches, written in part units) and a plain one (written as given).
    void Length(const wchar_t* name, const wchar_t* symbol, double inches);
    void Text(const wchar_t* name, const wchar_t* symbol, const CString& value);
    // Length parameters named as their symbols.
    void Lengths(std::initializer_list<std::pair<const wchar_t*, double>> symbolsAndInches);
    // A connector at a location (inches, part coordinates) facing out, of the section size1 x size2 (inches).
    void Connector(const wchar_t* name, const wchar_t* type, const AcGePoint3d& inches,
                   const AcGeVector3d& out, double size1, double size2,
                   const AcGeVector3d& up = AcGeVector3d::kZAxis);
    // The inlet "1" at the origin facing -X.
    void Inlet(const wchar_t* type, double size1, double size2);

    TKVREntity& Part() { return m_part; }

private:
    TKVREntity& m_part;
    double m_scale;
};

// What a kind allows the checks to ask of it.
struct KindTraits
{
    // A duct kind takes taps and hangers; its captured body is its shell.
    bool takesTaps = false;
    bool takesHangers = false;
    // The plan check compares the plan outline with the body's projection.
    bool hasBody = true;
    // Its construction is costly in the sanitizer build (modeler booleans): the sample the test suite runs
    // takes only its first parameter set through the unit check.
    bool heavy = false;
    // It draws wrap and lining lines off its body: the on-body check leaves its drawn lines alone.
    bool insulated = false;
    // Left out of the test suite's sample (the full grid runs it): costly there, and another kind in the
    // sample stands for the same code.
    bool inSample = true;
};

// What the grid's drawing holds for the kinds: a block of a box's edges drawn in each unit system (a block's
// entities are lengths of the part that shows it), and insulation records (their thickness a drawing length:
// 2 and 1 inches in the drawing's units).
inline constexpr const wchar_t* kGridBlockName = L"GRID-BOX";
inline constexpr const wchar_t* kGridMetricBlockName = L"GRID-BOX-MM";
inline constexpr const wchar_t* kGridWrapName = L"Wrap 2in";
inline constexpr const wchar_t* kGridLiningName = L"Lining 1in";

struct Kind
{
    std::string name;
    std::string family;
    KindTraits traits;
    std::function<std::vector<Case>()> cases;
    std::function<void(const Case&, PartBuilder&)> build;
    // A kind that takes a coupling: the coupling member the product makes for it (in the part's units). The
    // part is then placed with its coupling, which moves it on by the coupling's length.
    std::function<void(const Case&, PartBuilder&)> coupling = nullptr;
};

// Every kind registered, in registration order within a file; files register when the program starts.
std::vector<Kind>& KindRegistry();

struct KindRegistration
{
    KindRegistration(std::initializer_list<Kind> kinds);
};

// Parameter sets built from a list of named values: the product of the lists, each set labelled by its
// values ("angle=45 ratio=0.5").
std::vector<Case> CaseProduct(const std::vector<std::pair<std::string, std::vector<double>>>& axes);

// A direction in the part's XY plane, turned from +X by the angle (degrees) about +Z.
inline AcGeVector3d Heading(double degrees)
{
    const double radians = degrees * std::numbers::pi / 180.0;
    return AcGeVector3d(std::cos(radians), std::sin(radians), 0.0);
}

// Straight or reducing pieces: every end ratio at one length.
std::vector<Case> StraightCases();

// Straight pieces of each shape (length, end ratio from the case): the insulated kinds and the coupled
// kinds are built on them.
void BuildRectangularStraight(const Case& c, PartBuilder& b);
void BuildRoundStraight(const Case& c, PartBuilder& b);
void BuildFlatOvalStraight(const Case& c, PartBuilder& b);

// The sweeps every kind takes where it allows them: bend angles, and outlet-to-inlet size ratios.
inline const std::vector<double> kAngles = {30, 45, 60, 90, 135, 180};
inline const std::vector<double> kRatios = {1.0, 0.5, 0.75, 1.5, 2.0};

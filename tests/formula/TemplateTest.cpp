// Text templates and the writing of numbers: units, architectural fractions, feet and inches.
#include "formula/ScriptEngine.h"
#include "frame/CallbackARX.h"
#include "win/HostRegistry.h"
#include "FormulaTestSupport.h"
#include "ProfileKeyCallback.h"

#include <gtest/gtest.h>

namespace
{
using IP = ScriptEngine::InchPrecision;

// Length gets a text and a number that differ, so a result shows which one the template took:
// {Length} gives len-text, while [Length] gives the number. Name holds the text Duct with the
// value 0. Fraction and carry come in as plain integers and are cast here, 4 being the setting for
// sixteenths.
CString Fill(const wchar_t* text, double length, bool stacked = false, int fraction = 4, int carry = 4,
             bool plus = false)
{
    SymbolMap symbols;
    symbols[L"Length"] = Symbol(L"len-text", length);
    symbols[L"Name"] = Symbol(L"Duct", 0);
    return ScriptEngine::GetComplexStringFromString(symbols, text, stacked, static_cast<IP>(fraction),
                                                    static_cast<IP>(carry), plus);
}

// Square brackets hold an expression, with an optional unit after a percent sign; braces insert a
// symbol's text. An unknown unit such as furlongs leaves the plain number, and an unknown name
// such as {Other} stays as written.
TEST(Templates, WriteExpressionsByUnit)
{
    // The sign is decided after rounding: -0.01 in inches prints 0", or +0" when a plus is asked
    // for. Feet and inches split 40.5 into 3 x 12 + 4 1/2. In the IF rows a length of 2 takes the
    // first branch, whose inner {Name} is then filled in; a length of 0 falls to IF(1), which
    // serves as the else branch.
    struct
    {
        const wchar_t* text;
        double length;
        // With the %in unit this picks the form: 3.75 becomes 3 3/4 when true and stays 3.75 when
        // false. The %ftin row writes a fraction even though the flag is false.
        bool stacked;
        // Precision at which a decimal close to a whole number is carried up to it. With 5, both
        // 2.99 and 2.975 print as 3; 2.975 is 47.6 sixteenths past 2 when counted from zero, which
        // rounds to 48, or 3 whole units.
        int carry;
        bool plus;
        const wchar_t* expected;
    } cases[] = {
        {L"[Length]", 3.75, false, 4, false, L"3.75"},
        {L"[Length]", 3, false, 4, false, L"3"},
        {L"[Length]", 2.99, false, 5, false, L"3"},
        {L"[Length]", 2.975, false, 5, false, L"3"}, // rounds to a whole unit at sixteenths: carried
        {L"[Length]", -1.5, false, 4, false, L"-1.5"},
        {L"[Length%in]", 3.75, true, 4, false, L"\\A1;3 3/4\""},
        {L"[Length%in]", 3.75, false, 4, false, L"3.75\""},
        {L"[Length%in]", -0.01, false, 4, false, L"0\""},
        {L"[Length%in]", -0.01, false, 4, true, L"+0\""},
        {L"[Length%in]", 2, false, 4, true, L"+2\""},
        {L"[Length%mm]", 12.4, false, 4, false, L"12"},
        {L"[Length%mm]", -12.6, false, 4, false, L"-13"},
        {L"[Length%ftin]", 40.5, false, 4, false, L"\\A1;3'-4 1/2\""},
        {L"[Length%furlongs]", 3.5, false, 4, false, L"3.5"},
        {L"L=[Length%mm] mm, [Length*2]", 12, false, 4, false, L"L=12 mm, 24"},
        {L"{Name} [Length]", 2, false, 4, false, L"Duct 2"},
        {L"{Name} {Other} {Length}", 2, false, 4, false, L"Duct {Other} len-text"},
        {L"[IF(Length>1){{Name}}IF(1){small}]", 2, false, 4, false, L"Duct"},
        {L"[IF(Length>1){{Name}}IF(1){small}]", 0, false, 4, false, L"small"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CString(c.expected), Fill(c.text, c.length, c.stacked, 4, c.carry, c.plus)) << c.text;
}

// A bad bracket gives the whole template back, so even a well-formed {Name} after it stays
// unfilled. Braces are more lenient: an unclosed or empty one stays as text, while brackets before
// it are already evaluated and a later {Name} is still replaced.
TEST(Templates, MalformedTemplatesComeBackAsTheyStood)
{
    // A percent sign outside brackets is ordinary text, not a unit mark.
    EXPECT_EQ(CString(L"100% plain"), Fill(L"100% plain", 1));
    EXPECT_EQ(CString(L"a [Length b {Name}"), Fill(L"a [Length b {Name}", 1));
    EXPECT_EQ(CString(L"a [] {Name}"), Fill(L"a [] {Name}", 1));
    EXPECT_EQ(CString(L"2 {Name"), Fill(L"[Length] {Name", 2));
    EXPECT_EQ(CString(L"2 {} Duct"), Fill(L"[Length] {} Duct", 2));
}

// Rounding comes before the split into feet. 143.99 rounds to 144 inches and prints 12'-0" rather
// than 11'-12". The minus of -30 stands once, before the feet, and -0.01 loses its sign because it
// rounds to zero. 0.3 is 4.8 sixteenths, so it prints 5/16.
TEST(NumberFormatting, FeetAndInches)
{
    struct
    {
        double inches;
        bool plus;
        const wchar_t* expected;
    } cases[] = {
        {40.5, false, L"3'-4 1/2\""}, {143.99, false, L"12'-0\""}, {-0.01, false, L"0'-0\""},
        {-0.01, true, L"+0'-0\""},    {-30, false, L"-2'-6\""},    {12, true, L"+1'-0\""},
        {0.3, false, L"0'-0 5/16\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CString(c.expected),
                  ScriptEngine::FormatDistanceAsFeetAndInches(c.inches, IP(4), IP(4), c.plus, false))
            << c.inches;
}

// The text starts with a space, so it can follow the whole number directly, and the fraction is
// reduced: 0.75 at precision 8 still gives 3/4. The rounded value is handed back separately
// because 0.99 gives no text but 1.0, which the caller has to add to the whole part.
TEST(NumberFormatting, Fractions)
{
    struct
    {
        double fraction;
        // Decides ties. 0.53125 is 8.5 sixteenths: it goes up to 9/16 for a positive number but
        // down to 8/16, printed 1/2, for a negative one.
        bool negative;
        // At precision 0 there is no fraction text at all, only a rounding to 0 or 1, with 0.5
        // going up.
        int precision;
        const wchar_t* expected;
        double rounded;
    } cases[] = {
        {0.3, false, 4, L" 5/16", 0.3125}, {0.53125, false, 4, L" 9/16", 0.5625},
        {0.53125, true, 4, L" 1/2", 0.5},  {0.75, false, 8, L" 3/4", 0.75},
        {0.5, false, 0, L"", 1.0},         {0.49, false, 0, L"", 0.0},
        {0.99, false, 4, L"", 1.0},        {0.0, false, 4, L"", 0.0},
        {1.0, false, 4, L"", 0.0},
    };
    for (const auto& c : cases)
    {
        // No row expects -1, so a call that left the output unwritten would fail the comparison
        // below.
        double rounded = -1;
        EXPECT_EQ(CString(c.expected),
                  ScriptEngine::GetFractionString(c.fraction, c.negative, IP(c.precision), false, &rounded))
            << c.fraction;
        EXPECT_DOUBLE_EQ(c.rounded, rounded) << c.fraction;
    }
}

// Fractions follow the host's MTEXT settings below the profile key the product names, read at each fraction.
TEST(NumberFormatting, StackingFollowsTheRegistry)
{
    cadhost::HostRegistry::Reset();
    const wchar_t* const profile = L"Software\\Host\\Profiles\\Default";
    const wchar_t* const mtext = L"Software\\Host\\Profiles\\Default\\MTEXT";
    ProfileKeyCallback callback(profile);
    struct
    {
        // Without a callback there is no profile key to read, so the registry values in that row
        // have no effect and the plain fraction is expected.
        bool callbackSet;
        int autoStack; // -1: value absent
        // Matters only when AutoStack is 1. It then picks the separator in the stacking code: #
        // for 1, and / for 0 or an absent value.
        int convert;
        const wchar_t* expected;
    } cases[] = {
        {false, 1, 1, L"\\A1;3 3/4\""},
        {true, -1, -1, L"\\A1;3 3/4\""},
        {true, 0, 1, L"\\A1;3 3/4\""},
        {true, 1, -1, L"\\A1;3{\\H0.7x;\\S3/4;}\""},
        {true, 1, 0, L"\\A1;3{\\H0.7x;\\S3/4;}\""},
        {true, 1, 1, L"\\A1;3{\\H0.7x;\\S3#4;}\""},
    };
    for (const auto& c : cases)
    {
        // Clearing for each row keeps a value of an earlier row from standing in for one marked
        // absent here.
        cadhost::HostRegistry::Reset();
        if (c.autoStack >= 0)
            cadhost::HostRegistry::SetDword(HKEY_CURRENT_USER, mtext, L"AutoStack", c.autoStack);
        if (c.convert >= 0)
            cadhost::HostRegistry::SetDword(HKEY_CURRENT_USER, mtext, L"ConvertStackToArch", c.convert);
        SetPartCallbackARX(c.callbackSet ? &callback : nullptr);
        EXPECT_EQ(CString(c.expected), Fill(L"[Length%in]", 3.75, true)) << c.autoStack << " " << c.convert;
        // Without stacked inches the number is written as a decimal whatever the registry says.
        EXPECT_EQ(CString(L"3.75\""), Fill(L"[Length%in]", 3.75, false));
    }
    // The callback object is local to this test, so its registration is withdrawn before it goes
    // out of scope.
    SetPartCallbackARX(nullptr);
    cadhost::HostRegistry::Reset();
}

// Both a negative number and one just past the largest accepted value fall back to 4. The ends of
// the range, 0 and 8, come through unchanged, so 0 is a real setting and not a sign of a missing
// one.
TEST(NumberFormatting, InchPrecisionsOutsideTheTableGiveSixteenths)
{
    EXPECT_EQ(IP(4), ScriptEngine::GetInchPrecisionFromInt(-1));
    EXPECT_EQ(IP(4), ScriptEngine::GetInchPrecisionFromInt(9));
    EXPECT_EQ(IP(8), ScriptEngine::GetInchPrecisionFromInt(8));
    EXPECT_EQ(0, ScriptEngine::GetIntFromInchPrecision(ScriptEngine::GetInchPrecisionFromInt(0)));
}
} // namespace

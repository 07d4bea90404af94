// The solved-equation cache: results kept per expression with the symbol reads they depend on.
#include "formula/SolvedEquation.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <unordered_map>

namespace
{
// What one look-up of a name answered: absent, or the value text and the number's exact bits (so that NaN
// equals NaN and -0 differs from 0, as the arithmetic may tell them apart).
struct SymbolRead
{
    CString name;
    bool present = false;
    CString text;
    std::uint64_t bits = 0;

    bool operator==(const SymbolRead&) const = default;
};

// One finished result together with the state of each name its evaluation looked up. StoreResult
// keeps the reads sorted by name and free of duplicates, so two entries can be compared read by
// read.
struct CachedResult
{
    std::vector<SymbolRead> reads;
    double result = 0.0;
};

// count and characters are running totals over all the lists in entries, so each change to a list
// must adjust them too. StoreResult tests them against the bounds instead of walking the map.
struct Cache
{
    std::unordered_map<CString, std::vector<CachedResult>> entries;
    int count = 0;
    long long characters = 0;
};

Cache& TheCache()
{
    static Cache cache;
    return cache;
}

// A null map reads like a map without the name: present stays false, with empty text and zero
// bits. The flag keeps an absent symbol distinct from a present one whose text is empty and whose
// number is 0.
SymbolRead ReadNow(const SymbolMap* symbols, const CString& name)
{
    SymbolRead read;
    read.name = name;
    if (!symbols)
        return read;
    const Symbol* symbol = symbols->Find(name);
    if (!symbol)
        return read;
    read.present = true;
    read.text = symbol->m_sValue;
    read.bits = std::bit_cast<std::uint64_t>(symbol->m_dValue);
    return read;
}

// An entry without reads matches any map, even a null one, so the result of a constant expression
// is found again whatever the symbols are.
bool ReadsAnswerAlike(const std::vector<SymbolRead>& reads, const SymbolMap* symbols)
{
    return std::all_of(reads.begin(), reads.end(),
                       [symbols](const SymbolRead& read) { return ReadNow(symbols, read.name) == read; });
}

// Must give the same figure when an entry is added and when it is dropped, or the running total
// drifts. One read of "W" with the text "12.5" counts 8 + (1 + 4 + 8) = 21.
long long CharactersOf(const CachedResult& entry)
{
    long long characters = 8;
    for (const SymbolRead& read : entry.reads)
        characters += read.name.GetLength() + read.text.GetLength() + 8;
    return characters;
}
} // namespace

// On a miss, result and namesRead are left as they were.
bool SolvedEquation::FindResult(const CString& expression, const SymbolMap* symbols, double& result,
                                std::vector<CString>& namesRead)
{
    const Cache& cache = TheCache();
    auto it = cache.entries.find(expression);
    if (it == cache.entries.end())
        return false;
    for (const CachedResult& entry : it->second)
    {
        if (!ReadsAnswerAlike(entry.reads, symbols))
            continue;
        result = entry.result;
        for (const SymbolRead& read : entry.reads)
            namesRead.push_back(read.name);
        return true;
    }
    return false;
}

void SolvedEquation::StoreResult(const CString& expression, const SymbolMap* symbols,
                                 const std::vector<CString>& namesRead, double result)
{
    if (expression.IsEmpty())
        return;
    Cache& cache = TheCache();
    if (cache.count >= kMaxResults || cache.characters >= kMaxCharacters)
        ClearSolvedEquationCache();

    // Sorting and removing repeats makes the reads independent of look-up order: B, A, B becomes
    // A, B, and so equals an entry stored after A, B.
    std::vector<CString> names = namesRead;
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    CachedResult entry;
    entry.result = result;
    entry.reads.reserve(names.size());
    for (const CString& name : names)
        entry.reads.push_back(ReadNow(symbols, name));

    // The expression text is counted once, when its list is created, not again for each further
    // result.
    auto [it, inserted] = cache.entries.try_emplace(expression);
    if (inserted)
        cache.characters += expression.GetLength();
    std::vector<CachedResult>& results = it->second;
    for (CachedResult& existing : results)
    {
        if (existing.reads == entry.reads)
        {
            existing.result = result;
            return;
        }
    }
    // Results are appended, so the front one was added first. When 16 are held, it leaves both
    // totals before it is erased.
    if (static_cast<int>(results.size()) >= kMaxResultsPerExpression)
    {
        cache.characters -= CharactersOf(results.front());
        --cache.count;
        results.erase(results.begin());
    }
    // Counted before the move below, which takes the reads out of entry.
    cache.characters += CharactersOf(entry);
    ++cache.count;
    results.push_back(std::move(entry));
}

void SolvedEquation::ClearSolvedEquationCache()
{
    Cache& cache = TheCache();
    cache.entries.clear();
    cache.count = 0;
    cache.characters = 0;
}

int SolvedEquation::GetSolvedEquationCount()
{
    return TheCache().count;
}

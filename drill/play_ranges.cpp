/*
 * Turns a test kind or study plan into the 1-based rows that question words are drawn from, with
 * the numbers that go with it: series size, pace limit, speed-grade item and level meter. Fixed
 * tables map names to ranges; automatic plans slide a window of W divided by the plan's divisor
 * along the list by level. rangeOnRows fits a range to the list's real row count before
 * questionPosition and distractorPosition turn a random number in [0, 1) into a row.
 */
#include "drill/play_ranges.h"

#include "core/numbers.h"

#include <algorithm>
#include <cmath>

namespace drill {

namespace {

struct FixedRange {
    const char* name;
    double first;
    double last;  // 0: the whole table
};

constexpr FixedRange kTestRanges[] = {
    {"all", 1, 0},          {"normal", 1, 0},     {"high", 1, 0},       {"middle", 601, 1500},
    {"senior", 1501, 3000}, {"cet4", 3001, 6000}, {"cet6", 6001, 8000}, {"tofel", 8001, 9500},
};

constexpr FixedRange kGradedRanges[] = {
    {"600", 1, 600},      {"1500", 601, 1500},  {"3000", 1501, 3000},  {"4500", 3001, 6000},
    {"5500", 6001, 8000}, {"7000", 8001, 9500}, {"9000", 9501, 12000},
};

struct AutomaticPlan {
    const char* name;
    int divisor;
};

constexpr AutomaticPlan kAutomaticPlans[] = {
    {"autolarge", 20}, {"automiddle", 50}, {"autosmall", 200}};

}  // namespace

std::optional<PlayRange> testRange(const QString& testKind, double wordCount) {
    for (const FixedRange& r : kTestRanges) {
        if (testKind == QLatin1String(r.name)) {
            // "all", "normal" and "high" run from row 1 to the given word count; the other kinds
            // have fixed ends.
            return PlayRange{r.first, r.last == 0 ? wordCount : r.last};
        }
    }
    return std::nullopt;
}

std::optional<PlayRange> gradedRange(const QString& plan) {
    for (const FixedRange& r : kGradedRanges) {
        if (plan == QLatin1String(r.name)) {
            return PlayRange{r.first, r.last};
        }
    }
    return std::nullopt;
}

std::optional<int> windowStep(const QString& plan, double wordCount) {
    for (const AutomaticPlan& p : kAutomaticPlans) {
        if (plan == QLatin1String(p.name)) {
            // W = 3000 under "automiddle" gives floor(3000 / 50) = 60.
            return static_cast<int>(std::floor(wordCount / p.divisor));
        }
    }
    return std::nullopt;
}

double clampLevel(double level) {
    return std::clamp(level, 0.0, 10.0);
}

PlayRange automaticRange(double level, double wordCount, int step) {
    // W = 3000, level 4, step 60: start 1200, range 1200 to 1260; at level 0 the start is raised
    // to 1, giving 1 to 60.
    const double start = wordCount * level / 10;
    // Level 9.9 gives start 2970, and 2970 + 60 passes 3000, so the range becomes 2940 to 3000.
    if (start + step > wordCount) {
        // At the top levels the window keeps its length: it ends at the last word in play
        // instead of shrinking to the few words left before it (at level 10 to one word).
        return PlayRange{std::max(wordCount - step, 1.0), wordCount};
    }
    return PlayRange{std::max(start, 1.0), start + step};
}

double savedLevel(double level) {
    return core::roundHalfEven(clampLevel(level), 3);
}

int levelCells(double level) {
    return static_cast<int>(core::roundHalfEven(level));
}

int seriesSize(bool isTest, const QString& testKind) {
    if (isTest && testKind == QLatin1String("normal")) {
        return 100;
    }
    if (isTest && testKind == QLatin1String("high")) {
        return 200;
    }
    return 50;
}

double paceLimit(const QString& gradeText) {
    // Grade 10 gives 39 - 30 = 9 questions, grade 12 only 3.
    return 39 - 3 * core::leadingNumber(gradeText);
}

int speedGradeItem(const QString& gradeText) {
    constexpr int kStartingGrade = 10;
    const double grade = core::leadingNumber(gradeText);
    // Only whole grades 1 to 12 are items; 10.5 or 0 fall back to the starting grade, item 9.
    const bool listed = grade >= 1 && grade <= 12 && grade == std::floor(grade);
    return (listed ? static_cast<int>(grade) : kStartingGrade) - 1;
}

std::optional<PlayRange> rangeOnRows(const PlayRange& range, int rows) {
    // A range 601 to 1500 on 1000 rows becomes 601 to 1000; on 500 rows it gives nothing.
    if (rows < 1 || std::floor(range.first) > rows) {
        return std::nullopt;
    }
    return PlayRange{range.first, std::min(range.last, static_cast<double>(rows))};
}

int questionPosition(const PlayRange& onRows, int rows, double r) {
    // For 601 to 1000 and r = 0.5: floor(400 × 0.5 + 601) = 801; as r is below 1 the result is at
    // most the last position.
    const double pos = std::floor((onRows.last - onRows.first + 1) * r + onRows.first);
    // On a range that rangeOnRows gave, the formula already stays on the rows; the clamp is
    // the last guard.
    return static_cast<int>(std::clamp(pos, 1.0, static_cast<double>(std::max(rows, 1))));
}

int distractorPosition(double n, int rows, double r) {
    // n = 40, r = 0.25 gives floor(11) = 11; r below 1 keeps it at most n.
    const double pos = std::floor(r * n + 1);
    return static_cast<int>(std::clamp(pos, 1.0, static_cast<double>(std::max(rows, 1))));
}

}  // namespace drill

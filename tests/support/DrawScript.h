// Scripted random draws for tests of rules: each draw of the rules yields the result that the
// script names for it, and the n that Random was called with is checked against the script,
// so a test pins both what the dice say and the order in which they are thrown. Past the end
// of the script every draw yields its highest value (each percent gate fails) or its lowest,
// or the dice run on freely from the last scripted draw.
#pragma once

#include <string>
#include <vector>

struct Draw {
    int n;       // Random(n) expected
    int result;  // 0..n
    bool operator==(const Draw&) const = default;
};

class DrawScript {
public:
    enum class Tail { High, Low, Free };

    explicit DrawScript(std::vector<Draw> script = {}, Tail tail = Tail::High);
    ~DrawScript();
    DrawScript(const DrawScript&) = delete;
    DrawScript& operator=(const DrawScript&) = delete;

    // Every draw made so far, as (n, result).
    const std::vector<Draw>& Seen() const { return seen_; }
    // Whether every scripted draw was made, each with the n the script expects.
    bool Kept() const;
    // What went wrong: a draw made with another n than scripted, or scripted draws left over.
    std::string Report() const;

private:
    void PrepareNext();

    std::vector<Draw> script_;
    Tail tail_;
    std::vector<Draw> seen_;
    std::vector<std::string> mismatches_;
    size_t tailDraws_ = 0;
};

// The n values of a list of draws.
std::vector<int> DrawSizes(const std::vector<Draw>& draws);

// The draws as "n:result " one after the other, as golden traces are written.
std::string DrawTrace(const std::vector<Draw>& draws);

// Records the dice while it lives, without steering them.
class DrawRecorder {
public:
    DrawRecorder();
    ~DrawRecorder();
    DrawRecorder(const DrawRecorder&) = delete;
    DrawRecorder& operator=(const DrawRecorder&) = delete;
    std::vector<Draw> seen;
};

// Immutable pair and triple: Tuple<T1, T2> and Tuple<T1, T2, T3>.
#pragma once

#include <utility>

template <class... T>
class Tuple;

// A pair set once by its constructor. There is no value equality (== does not compile):
// callers that look for a pair compare Item1() and Item2() themselves.
template <class T1, class T2>
class Tuple<T1, T2> {
public:
    Tuple(T1 item1, T2 item2) : item1(std::move(item1)), item2(std::move(item2)) {}

    const T1& Item1() const { return item1; }
    const T2& Item2() const { return item2; }

    bool operator==(const Tuple&) const = delete;

private:
    T1 item1;
    T2 item2;
};

// A triple set once by its constructor; no value equality, as for the pair.
template <class T1, class T2, class T3>
class Tuple<T1, T2, T3> {
public:
    Tuple(T1 item1, T2 item2, T3 item3)
        : item1(std::move(item1)), item2(std::move(item2)), item3(std::move(item3)) {}

    const T1& Item1() const { return item1; }
    const T2& Item2() const { return item2; }
    const T3& Item3() const { return item3; }

    bool operator==(const Tuple&) const = delete;

private:
    T1 item1;
    T2 item2;
    T3 item3;
};

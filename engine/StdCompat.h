/*
 * Only the version check and its include take effect on a standard library other than Emscripten's
 * libc++ below 14000; there the header adds no declarations. Where the block is active, most
 * additions are thin layers over older facilities: atomic<shared_ptr> over the free atomic
 * functions, float conversion over strtod and snprintf, the range algorithms over plain loops or
 * the iterator-pair std algorithms. jthread pairs a thread with a stop_source, whose flag is
 * shared with the tokens handed out. The range algorithms are objects that call one another,
 * none_of through any_of to find_if, so each must stay declared after the ones it uses.
 */
#pragma once
// What the browser build's standard library (Emscripten's libc++ 13) lacks of the C++20 the
// code uses, filled in under the standard names so that the same sources compile there: the
// coroutine header, the range algorithms, bit_cast, atomic<shared_ptr>, floating-point
// from_chars/to_chars, jthread with stop_token. The web build includes it in every file
// (-include); other standard libraries have all of it and never see it.
#include <version>  // says which standard library this is

#if defined(__EMSCRIPTEN__) && defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <compare>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <experimental/coroutine>
#include <functional>
#include <iterator>
#include <memory>
#include <ranges>
#include <string>
#include <system_error>
#include <thread>
#include <type_traits>
#include <utility>
#include <variant>

namespace std {

// clang 14 looks coroutines up in std first; the experimental names are the same machinery.
using experimental::coroutine_handle;
using experimental::coroutine_traits;
using experimental::noop_coroutine;
using experimental::noop_coroutine_handle;
using experimental::suspend_always;
using experimental::suspend_never;

// Equal sizes and trivially copyable types on both sides are conditions of the overload, so a
// mismatched pair is refused at the call rather than inside the body.
template <class To, class From>
    requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
constexpr To bit_cast(const From& from) noexcept {
    // The compiler builtin works in constant expressions, which a memcpy would not.
    return __builtin_bit_cast(To, from);
}

// Guarded by the library's shared_ptr lock pool, as libstdc++'s is.
template <class T>
class atomic<shared_ptr<T>> {
public:
    atomic() noexcept = default;
    // Plain initialisation is enough here, since no other thread can see the object before it is
    // constructed.
    atomic(shared_ptr<T> value) noexcept : value_(std::move(value)) {}
    atomic(const atomic&) = delete;
    atomic& operator=(const atomic&) = delete;

    // The order argument is unnamed and unused, here and in the members below: the free functions
    // called without an order are sequentially consistent, which satisfies any weaker request.
    shared_ptr<T> load(memory_order = memory_order_seq_cst) const noexcept { return atomic_load(&value_); }
    void store(shared_ptr<T> value, memory_order = memory_order_seq_cst) noexcept {
        atomic_store(&value_, std::move(value));
    }
    shared_ptr<T> exchange(shared_ptr<T> value, memory_order = memory_order_seq_cst) noexcept {
        return atomic_exchange(&value_, std::move(value));
    }
    // Succeeds only if both pointers are equal and share ownership. On failure the current value
    // is written to expected, so a retry loop need not load again.
    bool compare_exchange_strong(shared_ptr<T>& expected, shared_ptr<T> desired,
                                 memory_order = memory_order_seq_cst) noexcept {
        return atomic_compare_exchange_strong(&value_, &expected, std::move(desired));
    }
    // The weak form is allowed to fail spuriously but need not, so the strong one meets its
    // contract.
    bool compare_exchange_weak(shared_ptr<T>& expected, shared_ptr<T> desired,
                               memory_order order = memory_order_seq_cst) noexcept {
        return compare_exchange_strong(expected, std::move(desired), order);
    }
    operator shared_ptr<T>() const noexcept { return load(); }
    bool is_lock_free() const noexcept { return false; }

private:
    // Once the object is shared, reach this only through the atomic_ functions; a plain read or
    // write would bypass their lock and race with them.
    shared_ptr<T> value_;
};

// Three-way comparison of strings and variants, which defaulted comparisons use.
template <class C, class T, class A>
constexpr strong_ordering operator<=>(const basic_string<C, T, A>& a, const basic_string<C, T, A>& b) noexcept {
    // compare() gives a negative, zero or positive int, and comparing that with 0 turns it into an
    // ordering: "abc" against "abd" is negative, hence less.
    return a.compare(b) <=> 0;
}

namespace compat_detail {
// Turns a runtime index into a compile-time get<I>: the fold visits each I, but only the one equal
// to a.index() compares and sets the result. Both variants must hold the same alternative,
// otherwise get<I>(b) throws; operator<=> below settles differing indices first.
template <class R, class V, size_t... I>
constexpr R CompareAlike(const V& a, const V& b, index_sequence<I...>) {
    R result = strong_ordering::equal;
    ((a.index() == I ? (void)(result = get<I>(a) <=> get<I>(b)) : (void)0), ...);
    return result;
}
}  // namespace compat_detail

// The result has the weakest category among the alternatives, so variant<int, double> yields
// partial_ordering because of the double.
template <class... Ts>
constexpr auto operator<=>(const variant<Ts...>& a, const variant<Ts...>& b)
    -> common_comparison_category_t<decltype(declval<const Ts&>() <=> declval<const Ts&>())...> {
    using R = common_comparison_category_t<decltype(declval<const Ts&>() <=> declval<const Ts&>())...>;
    // The operands are swapped on purpose so that a valueless variant sorts first: with only a
    // valueless this is false <=> true, which is less. Two valueless variants are equal.
    if (a.valueless_by_exception() || b.valueless_by_exception())
        return b.valueless_by_exception() <=> a.valueless_by_exception();
    // The position of the alternative outranks its value: a variant<int, string> holding any int
    // is less than one holding any string.
    if (a.index() != b.index()) return a.index() <=> b.index();
    return compat_detail::CompareAlike<R>(a, b, index_sequence_for<Ts...>{});
}

namespace compat_detail {
template <class T>
inline from_chars_result FromCharsFloat(const char* first, const char* last, T& value) {
    // strtod wants a terminated string and takes forms from_chars refuses (spaces, "0x", "+").
    if (first == last || *first == ' ' || *first == '+' || *first == '\t') return {first, errc::invalid_argument};
    // The copy ends at last, so strtod cannot read on into characters beyond the caller's range.
    std::string text(first, last);
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so a stale ERANGE would
    // be taken for this call's.
    errno = 0;
    const double parsed = std::strtod(text.c_str(), &end);
    const auto used = static_cast<std::size_t>(end - text.c_str());
    // An x counts only inside what strtod consumed. "0x1F" is consumed whole with its x at 1, so
    // it is refused; "12x" stops after 2 characters with the x at 2, so it gives 12 and a pointer
    // to the x. Without any x the search returns npos, which is never below used.
    if (used == 0 || text.find_first_of("xX") < used) return {first, errc::invalid_argument};
    // value stays untouched on this path, as on the invalid ones, but the pointer moves past the
    // number.
    if (errno == ERANGE) return {first + used, errc::result_out_of_range};
    value = static_cast<T>(parsed);
    return {first + used, errc{}};
}

// The shortest %g form that reads back as the same value.
template <class T>
inline to_chars_result ToCharsFloat(char* first, char* last, T value) {
    char buffer[64];
    int length = 0;
    // 17 significant digits are enough to bring back any double, so the loop ends with an exact
    // form. For 0.25, one digit prints "0.2", which differs, and two print "0.25", which matches.
    // NaN never equals itself, so it runs through all 17 and keeps the last text.
    for (int digits = 1; digits <= 17; ++digits) {
        length = std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
        // Comparing as T keeps floats short: 0.1f stops at "0.1", although as a double it differs
        // from 0.1.
        if (static_cast<T>(std::strtod(buffer, nullptr)) == value) break;
    }
    // Nothing is written to the caller's buffer when the text does not fit.
    if (length < 0 || length > last - first) return {last, errc::value_too_large};
    // The terminating zero is not copied; the returned pointer alone marks the end of the text.
    std::memcpy(first, buffer, static_cast<std::size_t>(length));
    return {first + length, errc{}};
}
}  // namespace compat_detail

// The format argument does not reach the parser, so fixed and exponent notation are both accepted.
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    return compat_detail::FromCharsFloat(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
    return compat_detail::FromCharsFloat(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return compat_detail::ToCharsFloat(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, float value) {
    return compat_detail::ToCharsFloat(first, last, value);
}

// A stop request as jthread hands it to its function. The browser build runs no threads,
// so these are only what the declarations and a stop need.
class stop_token {
public:
    stop_token() = default;
    // A default-made token has no flag; the pointer test comes first, so it reports false instead
    // of dereferencing null.
    bool stop_requested() const noexcept { return stopped_ && stopped_->load(); }
    bool stop_possible() const noexcept { return static_cast<bool>(stopped_); }

private:
    // Only stop_source can build a token tied to a flag.
    friend class stop_source;
    explicit stop_token(shared_ptr<atomic<bool>> stopped) : stopped_(std::move(stopped)) {}
    // Shared ownership lets a token outlive the source and the jthread it came from.
    shared_ptr<atomic<bool>> stopped_;
};

// Copies of a source share one flag, so a request through any of them reaches them all and their
// tokens.
class stop_source {
public:
    stop_source() : stopped_(make_shared<atomic<bool>>(false)) {}
    // exchange returns the earlier state, so only the first request gets true.
    bool request_stop() noexcept { return !stopped_->exchange(true); }
    stop_token get_token() const noexcept { return stop_token(stopped_); }
    bool stop_requested() const noexcept { return stopped_->load(); }

private:
    shared_ptr<atomic<bool>> stopped_;
};

class jthread {
public:
    using id = thread::id;

    jthread() noexcept = default;
    // The constraint keeps this greedy template from taking a jthread argument, which belongs to
    // the move constructor.
    template <class F, class... Args>
        requires(!is_same_v<remove_cvref_t<F>, jthread>)
    explicit jthread(F&& function, Args&&... args)
        : stop_(), thread_(Start(stop_.get_token(), std::forward<F>(function), std::forward<Args>(args)...)) {}
    // The stop request must precede the join, or a function that loops until asked to stop would
    // never finish. The joinable test also spares a moved-from object, whose stop_ no longer holds
    // a flag.
    ~jthread() {
        if (joinable()) {
            request_stop();
            join();
        }
    }
    jthread(jthread&&) noexcept = default;
    // The thread already held is stopped and joined first, because assigning to a std::thread that
    // is still joinable ends the program.
    jthread& operator=(jthread&& other) noexcept {
        if (joinable()) {
            request_stop();
            join();
        }
        stop_ = std::move(other.stop_);
        thread_ = std::move(other.thread_);
        return *this;
    }

    bool joinable() const noexcept { return thread_.joinable(); }
    void join() { thread_.join(); }
    // A detached thread is no longer joinable, so the destructor will not ask it to stop; keep a
    // stop source or call request_stop() for that.
    void detach() { thread_.detach(); }
    id get_id() const noexcept { return thread_.get_id(); }
    stop_source get_stop_source() noexcept { return stop_; }
    stop_token get_stop_token() const noexcept { return stop_.get_token(); }
    bool request_stop() noexcept { return stop_.request_stop(); }

private:
    template <class F, class... Args>
    static thread Start(stop_token token, F&& function, Args&&... args) {
        // The test uses decayed types because std::thread calls decayed copies of the function and
        // arguments. A function that can take a stop_token first, such as [](stop_token), receives
        // one; [] {} is started without it.
        if constexpr (is_invocable_v<decay_t<F>, stop_token, decay_t<Args>...>)
            return thread(std::forward<F>(function), std::move(token), std::forward<Args>(args)...);
        else
            return thread(std::forward<F>(function), std::forward<Args>(args)...);
    }

    // Must stay declared before thread_: members are initialised in declaration order, and
    // starting the thread takes a token from here.
    stop_source stop_;
    thread thread_;
};

namespace ranges {
namespace compat_detail {
// The default projection hands back a reference to the same element, so nothing is copied. This
// compat_detail is nested in ranges and separate from the one in std above.
struct Identity {
    template <class T>
    constexpr T&& operator()(T&& t) const noexcept { return std::forward<T>(t); }
};
// std::invoke lets a projection be a pointer to member as well as a callable, and decltype(auto)
// keeps a returned reference a reference.
template <class P, class T>
constexpr decltype(auto) Project(P& projection, T&& value) {
    return std::invoke(projection, std::forward<T>(value));
}
}  // namespace compat_detail

template <class I, class O>
struct in_out_result {
    I in;
    O out;
};
template <class I1, class I2>
struct in_in_result {
    I1 in1;
    I2 in2;
};

// Being an object rather than a function template, it is not subject to argument-dependent lookup.
// It takes whole ranges only and returns the end when nothing matches; the iterator points into r,
// which must outlive it.
inline constexpr struct {
    template <class R, class T, class P = compat_detail::Identity>
    constexpr auto operator()(R&& r, const T& value, P projection = {}) const {
        auto it = ranges::begin(r);
        for (; it != ranges::end(r); ++it)
            if (compat_detail::Project(projection, *it) == value) break;
        return it;
    }
} find{};

inline constexpr struct {
    template <class R, class F, class P = compat_detail::Identity>
    constexpr auto operator()(R&& r, F predicate, P projection = {}) const {
        auto it = ranges::begin(r);
        for (; it != ranges::end(r); ++it)
            if (std::invoke(predicate, compat_detail::Project(projection, *it))) break;
        return it;
    }
} find_if{};

// False for an empty range, which makes none_of below true for one.
inline constexpr struct {
    template <class R, class F, class P = compat_detail::Identity>
    constexpr bool operator()(R&& r, F predicate, P projection = {}) const {
        return ranges::find_if(r, predicate, projection) != ranges::end(r);
    }
} any_of{};

inline constexpr struct {
    template <class R, class F, class P = compat_detail::Identity>
    constexpr bool operator()(R&& r, F predicate, P projection = {}) const {
        return !ranges::any_of(r, predicate, projection);
    }
} none_of{};

// True for an empty range, since no item fails the predicate.
inline constexpr struct {
    template <class R, class F, class P = compat_detail::Identity>
    constexpr bool operator()(R&& r, F predicate, P projection = {}) const {
        for (auto&& item : r)
            if (!std::invoke(predicate, compat_detail::Project(projection, item))) return false;
        return true;
    }
} all_of{};

inline constexpr struct {
    template <class R, class F, class P = compat_detail::Identity>
    constexpr auto operator()(R&& r, F predicate, P projection = {}) const {
        std::ptrdiff_t count = 0;
        for (auto&& item : r)
            if (std::invoke(predicate, compat_detail::Project(projection, item))) ++count;
        return count;
    }
} count_if{};

// Lengths are compared by both iterators ending together, so no size is needed: {1, 2} against {1,
// 2, 3} leaves j short of its end and gives false.
inline constexpr struct {
    template <class R1, class R2, class F = ranges::equal_to, class P1 = compat_detail::Identity,
              class P2 = compat_detail::Identity>
    constexpr bool operator()(R1&& a, R2&& b, F same = {}, P1 p1 = {}, P2 p2 = {}) const {
        auto i = ranges::begin(a);
        auto j = ranges::begin(b);
        for (; i != ranges::end(a) && j != ranges::end(b); ++i, ++j)
            if (!std::invoke(same, compat_detail::Project(p1, *i), compat_detail::Project(p2, *j))) return false;
        return i == ranges::end(a) && j == ranges::end(b);
    }
} equal{};

// Stops at the first difference or where the shorter range ends: {1, 2, 3} and {1, 5} give
// iterators to 2 and 5. Check both against their ends before dereferencing.
inline constexpr struct {
    template <class R1, class R2>
    constexpr auto operator()(R1&& a, R2&& b) const {
        auto i = ranges::begin(a);
        auto j = ranges::begin(b);
        while (i != ranges::end(a) && j != ranges::end(b) && *i == *j) ++i, ++j;
        return in_in_result<decltype(i), decltype(j)>{i, j};
    }
} mismatch{};

// Writes one result per element, so out needs that much room or must be an inserter. Each element
// is read before its result is written, so out may be the beginning of r itself.
inline constexpr struct {
    template <class R, class O, class F>
    constexpr auto operator()(R&& r, O out, F function) const {
        auto it = ranges::begin(r);
        for (; it != ranges::end(r); ++it, ++out) *out = std::invoke(function, *it);
        return in_out_result<decltype(it), O>{it, out};
    }
} transform{};

// out advances only on a match, so the returned out marks the end of what was kept.
inline constexpr struct {
    template <class R, class O, class F>
    constexpr auto operator()(R&& r, O out, F predicate) const {
        auto it = ranges::begin(r);
        for (; it != ranges::end(r); ++it)
            if (std::invoke(predicate, *it)) *out++ = *it;
        return in_out_result<decltype(it), O>{it, out};
    }
} copy_if{};

inline constexpr struct {
    template <class R, class F, class T>
    constexpr auto operator()(R&& r, F predicate, const T& value) const {
        auto it = ranges::begin(r);
        for (; it != ranges::end(r); ++it)
            if (std::invoke(predicate, *it)) *it = value;
        return it;
    }
} replace_if{};

// std::reverse, like the sorts below, takes two iterators of one type, so r's end must have the
// same type as its beginning.
inline constexpr struct {
    template <class R>
    constexpr auto operator()(R&& r) const {
        std::reverse(ranges::begin(r), ranges::end(r));
        return ranges::end(r);
    }
} reverse{};

namespace compat_detail {
// The lambda refers to less and projection instead of copying them, so it must not outlive the
// call that owns them; the callers below use it up before returning.
template <class F, class P>
constexpr auto Ordering(F& less, P& projection) {
    return [&](const auto& a, const auto& b) {
        return std::invoke(less, Project(projection, a), Project(projection, b));
    };
}
}  // namespace compat_detail

inline constexpr struct {
    template <class R, class F = ranges::less, class P = compat_detail::Identity>
    constexpr auto operator()(R&& r, F less = {}, P projection = {}) const {
        std::sort(ranges::begin(r), ranges::end(r), compat_detail::Ordering(less, projection));
        return ranges::end(r);
    }
} sort{};

// Elements that compare equal keep their order, which sort does not promise. Not constexpr, as
// std::stable_sort is not in C++20.
inline constexpr struct {
    template <class R, class F = ranges::less, class P = compat_detail::Identity>
    auto operator()(R&& r, F less = {}, P projection = {}) const {
        std::stable_sort(ranges::begin(r), ranges::end(r), compat_detail::Ordering(less, projection));
        return ranges::end(r);
    }
} stable_sort{};

// Gives the first of several equally small elements, and the end for an empty range.
inline constexpr struct {
    template <class R, class F = ranges::less, class P = compat_detail::Identity>
    constexpr auto operator()(R&& r, F less = {}, P projection = {}) const {
        return std::min_element(ranges::begin(r), ranges::end(r), compat_detail::Ordering(less, projection));
    }
} min_element{};

}  // namespace ranges
}  // namespace std

#endif

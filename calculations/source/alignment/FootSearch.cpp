// The global foot search on a horizontal chain: evaluating every element, passing over elements by
// the bounds kept with them, and through the index of the chain's bounds.

#include "alignment/AxisElements.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace ORX {
namespace Calculations {

namespace {

// The distance that any foot found by the global search beats.
constexpr double kNoFootYet = 3.4028234663852886e+38;

// Entries per leaf of the foot index.
constexpr int kLeafEntries = 4;

// The element of index i if the search evaluates it: not null, and with a geometry.
CHoralElement* Searched(const CPtrArray<CHoralElement*>& elements, int i) {
    CHoralElement* element = elements.elementAt(i);
    return element != nullptr && element->kind() != ElementKind::NoGeometry ? element : nullptr;
}

// Each element's foot starts from a fresh record: a transition that leaves a member unwritten
// (the half-sine's radius) must not pass on the previous element's value.
int FootOn(const CHoralElement& element, const zeplib::CZCoordinate& p, zeplib::CAxisPointSpec& foot,
           zeplib::CZLength& footOffset) {
    foot = zeplib::CAxisPointSpec();
    return element.foot(p, foot, footOffset);
}

double DistanceTo(const zeplib::CZCoordinate& p, const zeplib::CAxisPointSpec& foot) {
    return (p - foot.m_Coordinate).Length().Double();
}

bool IsClamped(int result) {
    return result == zeplib::TPointMathResult::BeforeStart || result == zeplib::TPointMathResult::BeyondEnd;
}

// Whether p lies in the gap outside a vertex: this element sees it before its start where the
// element before sees it beyond its end, or the reverse.
bool IsVertexGap(int result, int before) {
    return (result == zeplib::TPointMathResult::BeforeStart &&
            before == zeplib::TPointMathResult::BeyondEnd) ||
           (result == zeplib::TPointMathResult::BeyondEnd && before == zeplib::TPointMathResult::BeforeStart);
}

// The foot found so far, replaced only by a strictly nearer one.
struct Nearest {
    CHoralElement* element = nullptr;
    double distance = kNoFootYet;

    void offer(CHoralElement* candidate, const zeplib::CZCoordinate& p, const zeplib::CAxisPointSpec& foot,
               const zeplib::CZLength& footOffset, ORXApplications::CTunnelPoint& tp,
               zeplib::CZLength& offset) {
        const double d = DistanceTo(p, foot);
        if (d < distance) {
            distance = d;
            element = candidate;
            tp.m_AxisPoint.m_AxisPointSpec = foot;
            offset = footOffset;
        }
    }
};

// No element holds a foot: p lies outside a vertex whose two elements see it beyond the one's
// end and before the other's start. The nearest such vertex, the first of equals.
CHoralElement* VertexGapFoot(const CPtrArray<CHoralElement*>& elements, const zeplib::CZCoordinate& p,
                             ORXApplications::CTunnelPoint& tp, zeplib::CZLength& offset) {
    Nearest nearest;
    zeplib::CAxisPointSpec foot;
    zeplib::CZLength footOffset;
    int state = zeplib::TPointMathResult::NoResult;
    for (int i = 1; i < elements.size(); ++i) {
        CHoralElement* element = Searched(elements, i);
        if (element == nullptr) {
            continue;
        }
        const int result = FootOn(*element, p, foot, footOffset);
        if (IsVertexGap(result, state)) {
            nearest.offer(element, p, foot, footOffset, tp, offset);
        }
        if (IsClamped(result)) {
            state = result;
        }
    }
    return nearest.element;
}

CHoralElement* SearchFoot(const CPtrArray<CHoralElement*>& elements, const zeplib::CZCoordinate& p,
                          ORXApplications::CTunnelPoint& tp, zeplib::CZLength& offset, bool skipFarElements) {
    const int count = elements.size();
    if (count < 2) {
        return nullptr;
    }
    const double px = p.East().Double(), py = p.North().Double();
    Nearest nearest;
    const auto take = [&](CHoralElement* element, const zeplib::CAxisPointSpec& foot,
                          const zeplib::CZLength& footOffset) {
        nearest.offer(element, p, foot, footOffset, tp, offset);
    };
    zeplib::CAxisPointSpec foot;
    zeplib::CZLength footOffset;

    // An element that cannot come nearer than a foot already known cannot be the nearest, nor
    // share the nearest distance. The element of the smallest bound gives such a foot at once; the
    // walk below takes that foot as it stands rather than computing it again.
    double known = kNoFootYet;
    const CHoralElement* likely = nullptr;
    zeplib::CAxisPointSpec likelyFoot;
    zeplib::CZLength likelyOffset;
    bool likelyOnElement = false;
    if (skipFarElements) {
        double smallest = kNoFootYet;
        for (int i = 1; i < count; ++i) {
            const CHoralElement* element = Searched(elements, i);
            const double bound = element != nullptr ? element->footBound().onElement(px, py) : kNoFootYet;
            if (bound < smallest) {
                smallest = bound;
                likely = element;
            }
        }
        likelyOnElement = likely != nullptr &&
                          FootOn(*likely, p, likelyFoot, likelyOffset) == zeplib::TPointMathResult::OnElement;
        if (likelyOnElement) {
            known = DistanceTo(p, likelyFoot);
        }
    }
    for (int i = 1; i < count; ++i) {
        CHoralElement* element = Searched(elements, i);
        if (element == nullptr) {
            continue;
        }
        if (skipFarElements && element->footBound().onElement(px, py) > std::min(known, nearest.distance)) {
            continue;
        }
        if (element == likely) {
            if (likelyOnElement) {
                take(element, likelyFoot, likelyOffset);
            }
        } else if (FootOn(*element, p, foot, footOffset) == zeplib::TPointMathResult::OnElement) {
            take(element, foot, footOffset);
        }
    }
    if (nearest.element != nullptr) {
        return nearest.element;
    }
    return VertexGapFoot(elements, p, tp, offset);
}

} // namespace

CHoralElement* searchFoot(const CPtrArray<CHoralElement*>& elements, const zeplib::CZCoordinate& p,
                          ORXApplications::CTunnelPoint& tp, zeplib::CZLength& offset) {
    return SearchFoot(elements, p, tp, offset, true);
}

CHoralElement* searchFootEverywhere(const CPtrArray<CHoralElement*>& elements, const zeplib::CZCoordinate& p,
                                    ORXApplications::CTunnelPoint& tp, zeplib::CZLength& offset) {
    return SearchFoot(elements, p, tp, offset, false);
}

void CFootIndex::reset() {
    m_bBuilt = false;
    m_nCount = 0;
    m_Bounds.clear();
    m_Unbounded.clear();
    m_Entries.clear();
    m_Nodes.clear();
    m_Heap.clear();
    m_Evaluated.clear();
    m_EvaluatedIn.clear();
    m_VisitedIn.clear();
    m_nSearches = 0;
}

bool CFootIndex::isBuiltFor(const CPtrArray<CHoralElement*>& elements) const {
    return m_bBuilt && m_nCount == elements.size();
}

void CFootIndex::build(const CPtrArray<CHoralElement*>& elements) {
    reset();
    m_bBuilt = true;
    m_nCount = elements.size();
    m_Bounds.resize(static_cast<std::size_t>(m_nCount));
    for (int i = 1; i < m_nCount; ++i) {
        const CHoralElement* element = Searched(elements, i);
        if (element == nullptr) {
            continue;
        }
        CFootBound& bound = m_Bounds[static_cast<std::size_t>(i)];
        bound = CFootBound::of(*element);
        Box box{};
        if (!bound.box(box.minX, box.minY, box.maxX, box.maxY)) {
            m_Unbounded.push_back(i);
            continue;
        }
        m_Entries.push_back(Entry{i, box});
        if (bound.centreBox(box.minX, box.minY, box.maxX, box.maxY)) {
            m_Entries.push_back(Entry{i, box});
        }
    }
    if (!m_Entries.empty()) {
        m_Nodes.reserve(2 * m_Entries.size() / kLeafEntries + 2);
        buildNode(0, static_cast<int>(m_Entries.size()));
    }
    // Every node and entry waits at most once per pass, the unbounded elements besides.
    m_Heap.reserve(m_Nodes.size() + m_Entries.size() + m_Unbounded.size());
    m_Evaluated.resize(static_cast<std::size_t>(m_nCount));
    m_EvaluatedIn.assign(static_cast<std::size_t>(m_nCount), 0u);
    m_VisitedIn.assign(static_cast<std::size_t>(m_nCount), 0u);
}

int CFootIndex::buildNode(int first, int last) {
    const int at = static_cast<int>(m_Nodes.size());
    m_Nodes.push_back(Node{Box{kNoFootYet, kNoFootYet, -kNoFootYet, -kNoFootYet}, first, last, -1, -1});
    Box box = m_Nodes.back().box;
    for (int k = first; k < last; ++k) {
        const Box& b = m_Entries[static_cast<std::size_t>(k)].box;
        box.minX = std::min(box.minX, b.minX);
        box.minY = std::min(box.minY, b.minY);
        box.maxX = std::max(box.maxX, b.maxX);
        box.maxY = std::max(box.maxY, b.maxY);
    }
    m_Nodes[static_cast<std::size_t>(at)].box = box;
    if (last - first > kLeafEntries) {
        // The entries split at the median of their centres along the longer side of the box.
        const bool alongX = box.maxX - box.minX >= box.maxY - box.minY;
        const auto centre = [alongX](const Entry& e) {
            return alongX ? e.box.minX + e.box.maxX : e.box.minY + e.box.maxY;
        };
        const int middle = first + (last - first) / 2;
        std::nth_element(m_Entries.begin() + first, m_Entries.begin() + middle, m_Entries.begin() + last,
                         [&centre](const Entry& a, const Entry& b) { return centre(a) < centre(b); });
        const int left = buildNode(first, middle);
        const int right = buildNode(middle, last);
        m_Nodes[static_cast<std::size_t>(at)].left = left;
        m_Nodes[static_cast<std::size_t>(at)].right = right;
    }
    return at;
}

CHoralElement* searchFoot(const CPtrArray<CHoralElement*>& elements, const CFootIndex& index,
                          const zeplib::CZCoordinate& p, ORXApplications::CTunnelPoint& tp,
                          zeplib::CZLength& offset, CFootSearchCount* count) {
    CFootSearchCount counted;
    CFootSearchCount& c = count != nullptr ? *count : counted;
    c = CFootSearchCount();
    const int size = elements.size();
    const double px = p.East().Double(), py = p.North().Double();
    // No foot lies nearer than kNoFootYet to a point that is not finite.
    if (size < 2 || !index.isBuiltFor(elements) || !std::isfinite(px) || !std::isfinite(py)) {
        return nullptr;
    }
    // The stamps of this search: its evaluations, and the visits of its two passes.
    if (index.m_nSearches > 0x7ffffff0u) {
        std::fill(index.m_EvaluatedIn.begin(), index.m_EvaluatedIn.end(), 0u);
        std::fill(index.m_VisitedIn.begin(), index.m_VisitedIn.end(), 0u);
        index.m_nSearches = 0;
    }
    const unsigned search = ++index.m_nSearches;
    const auto evaluated = [&](int i) -> const CFootIndex::Evaluated& {
        CFootIndex::Evaluated& e = index.m_Evaluated[static_cast<std::size_t>(i)];
        if (index.m_EvaluatedIn[static_cast<std::size_t>(i)] != search) {
            index.m_EvaluatedIn[static_cast<std::size_t>(i)] = search;
            e.result = FootOn(*elements.elementAt(i), p, e.foot, e.offset);
            ++c.evaluated;
            if (c.vertexPass) {
                ++c.forVertexPass;
            }
        }
        return e;
    };

    CHoralElement* found = nullptr;
    int foundAt = 0;
    double nearest = kNoFootYet;
    // Equal distances go to the element first in the chain, as in a walk along it.
    const auto take = [&](int i, const CFootIndex::Evaluated& e) {
        const double distance = DistanceTo(p, e.foot);
        if (distance < nearest || (distance == nearest && found != nullptr && i < foundAt)) {
            nearest = distance;
            found = elements.elementAt(i);
            foundAt = i;
            tp.m_AxisPoint.m_AxisPointSpec = e.foot;
            offset = e.offset;
        }
    };

    // Takes nodes and elements by their bound, smallest first, until the smallest exceeds the
    // nearest foot: boundOf(i) bounds the feet that visit(i) may take. A node's bound is the
    // distance of its box, which holds the boxes of its entries.
    std::vector<CFootIndex::Pending>& heap = index.m_Heap;
    const auto later = [](const CFootIndex::Pending& a, const CFootIndex::Pending& b) {
        return a.key > b.key;
    };
    const auto push = [&](double key, int ref) {
        if (key <= nearest) {
            heap.push_back(CFootIndex::Pending{key, ref});
            std::push_heap(heap.begin(), heap.end(), later);
        }
    };
    const auto boxDistance = [px, py](const CFootIndex::Box& box) {
        const double dx = std::max({box.minX - px, 0.0, px - box.maxX});
        const double dy = std::max({box.minY - py, 0.0, py - box.maxY});
        return std::sqrt(dx * dx + dy * dy);
    };
    const auto walk = [&](unsigned pass, auto boundOf, auto visit) {
        heap.clear();
        if (!index.m_Nodes.empty()) {
            push(boxDistance(index.m_Nodes.front().box), 0);
        }
        while (!heap.empty()) {
            std::pop_heap(heap.begin(), heap.end(), later);
            const CFootIndex::Pending pending = heap.back();
            heap.pop_back();
            if (pending.key > nearest) {
                break;
            }
            if (pending.ref < 0) {
                const int i = -1 - pending.ref;
                if (index.m_VisitedIn[static_cast<std::size_t>(i)] != pass) {
                    index.m_VisitedIn[static_cast<std::size_t>(i)] = pass;
                    visit(i);
                }
                continue;
            }
            const CFootIndex::Node& node = index.m_Nodes[static_cast<std::size_t>(pending.ref)];
            if (node.left >= 0) {
                push(boxDistance(index.m_Nodes[static_cast<std::size_t>(node.left)].box), node.left);
                push(boxDistance(index.m_Nodes[static_cast<std::size_t>(node.right)].box), node.right);
                continue;
            }
            for (int k = node.first; k < node.last; ++k) {
                const int i = index.m_Entries[static_cast<std::size_t>(k)].element;
                if (index.m_VisitedIn[static_cast<std::size_t>(i)] != pass) {
                    push(boundOf(i), -1 - i);
                }
            }
        }
    };

    // The nearest foot on an element: the elements without a bound, then the others by their bound.
    for (const int i : index.m_Unbounded) {
        const CFootIndex::Evaluated& e = evaluated(i);
        if (e.result == zeplib::TPointMathResult::OnElement) {
            take(i, e);
        }
    }
    walk(
        2u * search, [&](int i) { return index.m_Bounds[static_cast<std::size_t>(i)].onElement(px, py); },
        [&](int i) {
            const CFootIndex::Evaluated& e = evaluated(i);
            if (e.result == zeplib::TPointMathResult::OnElement) {
                take(i, e);
            }
        });
    if (found != nullptr) {
        return found;
    }

    // No element holds a foot: the nearest vertex gap. An element's clamped foot is one of its end
    // points; whether it lies in a gap depends on the element before it, the nearest one in the
    // chain that reports a clamped foot too.
    c.vertexPass = true;
    const auto before = [&](int i) {
        for (int j = i - 1; j >= 1; --j) {
            if (Searched(elements, j) != nullptr && IsClamped(evaluated(j).result)) {
                return evaluated(j).result;
            }
        }
        return static_cast<int>(zeplib::TPointMathResult::NoResult);
    };
    const auto visitGap = [&](int i) {
        const CFootIndex::Evaluated& e = evaluated(i);
        if (IsClamped(e.result) && IsVertexGap(e.result, before(i))) {
            take(i, e);
        }
    };
    for (const int i : index.m_Unbounded) {
        visitGap(i);
    }
    walk(
        2u * search + 1u, [&](int i) { return index.m_Bounds[static_cast<std::size_t>(i)].anyFoot(px, py); },
        visitGap);
    return found;
}

} // namespace Calculations
} // namespace ORX

#pragma once

// The aliases of all nine records, each registered on its first use (its own alias only, and
// the first registration of an alias wins), so that any record a reply carries is known
// before the first reply can arrive, also one that nothing of the client constructs first.
namespace RecordAliases {
void ensureAll();
}

#pragma once
// SQLite's default file layer with one change: a write-ahead log that already holds a commit is opened as the file it
// is, not created. SQLite syncs the folder on the first sync of every log it opens with "create" (so that a new
// file's name survives a power cut); a log that holds a commit was made, and its folder synced, by an earlier run, so
// syncing the folder again would only make the first save of every run cost two syncs instead of one.

namespace engine {

// The name to open a store's file with, registered on the first call; null (the default layer) when SQLite refuses
// the registration.
const char* KeptLogVfsName();

} // namespace engine

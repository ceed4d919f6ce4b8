#pragma once
// A thin SQLite file layer over the system's default one, installed as the default: every
// xSync is counted by SyncCounter, and while WriteFaults says the disk is full every write and
// growth of a file fails with SQLITE_FULL. Everything else passes straight through.
namespace oto {

// Installs it once; later calls do nothing. False when SQLite has no default layer to wrap.
bool InstallCountingVfs();

}  // namespace oto

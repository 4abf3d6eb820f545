// Replaced by the updater's sources.

#pragma once
// A row that RandomMgr can draw: its id, group and weight, and the switches that keep it out of a draw.

/// A row that RandomMgr can draw (see the file's head).
class IRandomCfg {
 public:
  virtual ~IRandomCfg() = default;
  /// The row id, the same as the config row's Key.
  virtual int Key() const = 0;
  /// The group the row belongs to.
  virtual int Group() const = 0;
  /// The row's relative chance.
  virtual int Weight() const = 0;
  /// Drawn only when the caller includes special rows.
  virtual bool IsSpecial() const = 0;
  /// Whether the row may be drawn at all.
  virtual bool IsEffective() const = 0;
  /// Whether this row leaves the rest of a series once `randomCfg` has been drawn.
  virtual bool ExtraExcludeCondition(const IRandomCfg& randomCfg) const = 0;
};

#pragma once

#include "game/rules/payment_data.hpp"
#include "view/widgets/texturized.hpp"

/// The rows of the bank.
namespace qm {

inline constexpr int BANK_ROW_WIDTH = 720;

/// One pack of crystals, or the offer that stands in for it.
class BankItemTile : public TexturizedSprite {
public:
    /// `place` counts from 0.
    BankItemTile(std::shared_ptr<const PaymentData> pack, int place) : _pack(std::move(pack)), _place(place) {}

    const std::string& productId() const { return _pack->id; }
    /// Null returns to the pack itself.
    void setAction(std::shared_ptr<const PaymentData> product);

    int tileHeight() const;
    Rect localBounds() const override { return {0, 0, BANK_ROW_WIDTH, tileHeight()}; }

protected:
    void visualize() override { redraw(); }

private:
    const PaymentData& shown() const { return _action ? *_action : *_pack; }
    void redraw();
    void addFrame(const Rect& area);
    void addPrices(const Rect& column);
    void addCrystals(const Rect& column);
    void buy();

    std::shared_ptr<const PaymentData> _pack;
    std::shared_ptr<const PaymentData> _action;
    int _place;
};

/// The head of the list: the super offer with its presents, or without one a chest.
class BankBonusBlock : public TexturizedSprite {
public:
    explicit BankBonusBlock(std::shared_ptr<const PaymentData> offer) : _offer(std::move(offer)) {}

    const std::shared_ptr<const PaymentData>& offer() const { return _offer; }
    Rect localBounds() const override { return {0, 0, BANK_ROW_WIDTH, _totalHeight}; }

protected:
    void visualize() override;

private:
    void addBackground(int gridHeight);
    void addTerms(const Rect& row);
    void buy();

    std::shared_ptr<const PaymentData> _offer;
    double _totalHeight = 0;
};

} // namespace qm

#pragma once
// A scripted game for the framework's tests and benchmarks. A position is a node of a game
// tree that the test writes out node by node, or of an endless generated tree in which every
// node has the same number of moves and an evaluation drawn from its key. The tree counts
// what a search asks of its positions and lets a test act at every move played.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/GameBoard.h"
#include "framework/PositionTable.h"

struct TTreeNode {
    TPlayer turn = plFirst;
    int eval = 0;                 // static score from the side to move's point of view
    TGameState state = gsPlaying; // a result other than 0 replaces the base rule
    int64_t key = 0;
    std::vector<int> children; // the legal moves, in their fixed order
};

// Parameters of an endless tree: every node has Branching moves.
struct TGeneratedTree {
    int Branching = 4;
    uint64_t Seed = 1;
};

class TTreeBoard;

class TGameTree {
public:
    // A scripted tree of one node, the root (node 0), with rootTurn to move.
    explicit TGameTree(TPlayer rootTurn = plFirst);
    explicit TGameTree(TGeneratedTree generated);
    TGameTree(const TGameTree&) = delete;
    TGameTree& operator=(const TGameTree&) = delete;

    // Appends a node as parent's next legal move; the opponent of parent's mover moves there.
    int Add(int parent, int eval = 0);
    // Appends a node whose static score is eval and whose game goes on (it has one move of
    // its own), for searches that reach it with no plies left.
    int AddLeaf(int parent, int eval);
    // Appends a finished game as parent's next move.
    int AddEnd(int parent, TGameState state);
    TTreeNode& Node(int id) { return nodes_.at(static_cast<size_t>(id)); }
    int Size() const { return static_cast<int>(nodes_.size()); }
    bool IsGenerated() const { return generated_.Branching > 0 && nodes_.empty(); }

    // A position at the root.
    std::unique_ptr<TTreeBoard> NewBoard();

    TPositionTable Table;
    // Sizes the table; scripted trees ask for plenty, so that their few nodes rarely share a slot.
    int BranchingFactor = 1000;

    int Evaluations = 0;
    int BeginSearches = 0;
    int EndSearches = 0;
    int Created = 0; // positions made through the virtual constructor
    int Live = 0;    // positions of this tree that exist now
    // Nodes entered by CopyAndPlay, in order (scripted trees only).
    std::vector<int64_t> Played;
    // Runs after every CopyAndPlay with the node entered; may throw or set an abort byte.
    std::function<void(int64_t node)> OnPlay;
    // Runs inside every Evaluate; may throw.
    std::function<void()> OnEvaluate;
    // Makes SetAsText raise EConvertError.
    bool FailSetAsText = false;

private:
    friend class TTreeBoard;
    std::vector<TTreeNode> nodes_;
    TGeneratedTree generated_{0, 0};
    TPlayer rootTurn_ = plFirst;
};

class TTreeBoard final : public TGameBoard {
public:
    explicit TTreeBoard(TGameTree& tree);
    ~TTreeBoard() override;

    TGameTree& Tree() const { return tree_; }
    int64_t NodeId() const { return node_; }
    // Moves to a scripted node with its side to move, as one change.
    void SetNode(int id);

    std::string ClassName() const override { return "TTreeBoard"; }
    int GetPieceKinds() override { return 1; }
    TGameState GetGameState() override;
    int GetMoveCount() override;
    std::string GetAsText() override;
    void SetAsText(const std::string& value) override;
    int GetBranchingFactor() override { return tree_.BranchingFactor; }
    int64_t GetHashKey() override;
    int Evaluate() override;
    TPositionTable& GetPositionTable() override { return tree_.Table; }
    void CopyAndPlay(TGameBoard& source, int index) override;
    void BeginSearch() override { ++tree_.BeginSearches; }
    void EndSearch() override { ++tree_.EndSearches; }
    std::unique_ptr<TGameBoard> Create() const override;
    void SaveToStream(TStream& stream) override;
    void LoadFromStream(TStream& stream) override;
    void Describe(std::string& boardText, std::string& movesText) override;
    void Reset() override;
    bool MakeMove(int index) override;

private:
    TGameTree& tree_;
    int64_t node_ = 0; // the node's index, or in a generated tree its key

    int64_t ChildOf(int index) const;
};

// Keys of generated nodes and default keys of scripted ones.
uint64_t MixKey(uint64_t value);

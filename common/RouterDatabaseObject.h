// RouterDatabaseObject<TInterface>: the second base of the database objects
// that the outside router service also keeps (devices, matrices, control
// cards): five operations that move the object to and from the service
// through its interface TInterface. Each object class implements them; the
// service bridge calls them. The service kind picks which of the service's
// methods an object uses where the service offers two.
#pragma once

template <class TInterface>
class RouterDatabaseObject {
 public:
  virtual ~RouterDatabaseObject() = default;

  // Updates the object's row when the service has one, else adds it; true
  // on success.
  virtual bool SaveToService(int owner, TInterface* service) = 0;
  // Reads the row; true on success.
  virtual bool ReadFromService(int owner, TInterface* service, int rowId) = 0;
  // The new row's id, or -1.
  virtual int AddToService(int owner, TInterface* service) = 0;
  virtual bool UpdateInService(int owner, TInterface* service, int rowId) = 0;
  virtual bool RemoveFromService(int owner, TInterface* service, int rowId) = 0;

  int GetServiceKind() const { return m_serviceKind; }
  void SetServiceKind(int kind) { m_serviceKind = kind; }

 protected:
  RouterDatabaseObject() = default;
  RouterDatabaseObject(const RouterDatabaseObject&) = default;
  RouterDatabaseObject& operator=(const RouterDatabaseObject&) = default;

 private:
  int m_serviceKind = 0;
};
